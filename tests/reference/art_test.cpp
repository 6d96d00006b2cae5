/*
 * Tests the parts window together with the storage functions behind it, either by driving the
 * widgets or by calling the functions on the test database. One fixture adds parts and photo rows
 * with fixed values that the checks rely on; a second one builds on it and fills the tables that
 * refer to a part, to follow a change of reference through them. Rows may also be added or cleared
 * while a window is open, which stands for another workstation writing at the same time. Dialogs
 * are scripted, with the answer queued before the click and the messages read afterwards. Here a
 * photo is a row pairing a reference with a path, not a copied file.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>

#include "reference/art.h"
#include "store/text.h"
#include "tests/reference/master_test.h"
#include "ui/picture_frame.h"

namespace {

using reference::ArtWindow;
using reference_tests::MasterTest;

// Sets the reference and the name and leaves the rest at its defaults, which is enough for calling
// storePart and changePart directly.
store::pce named(const QString& code, const QString& name) {
  store::pce p;
  p.cd_pce = code;
  p.lib_pce = name;
  return p;
}

const QString kExists = QStringLiteral("   Code Pièce déja existe   ");

class Parts : public MasterTest {
 protected:
  // The fixed values are expected again elsewhere: ESSENCE and 3 on a double-click, BC1 after an
  // unchanged modification. Called after open(), it adds a row the window has not read yet.
  void part(const QString& code, const QString& name) {
    data_.append("pce", store::pce{code, name, "RENAULT", "R4", "GTL", "ESSENCE", "BC1", 3, 0});
  }
  // Adds just the row: the path need not lead to a file unless the test expects a picture to be
  // shown.
  void photo(const QString& code, const QString& path) {
    data_.append("tof", store::tof{code, path});
  }
  // Writes a real image, small but readable, for tests where the frame must show something. QImage
  // takes the file format from the suffix of the name, so the name needs one.
  QString picture(const QString& name) {
    const QString path = QDir(data_.path()).filePath(name);
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path);
    return path;
  }
  bool showsPicture() {
    auto* frame =
        dynamic_cast<ui::PictureFrame*>(testing_support::control(w(), QStringLiteral("tof")));
    return frame && frame->hasPicture();
  }
  QStringList pickList() {
    auto* list = testing_support::control<QComboBox>(w(), QStringLiteral("lib_pce1"));
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
  }
  // Gives an empty string when nothing has the focus, so a comparison fails cleanly instead of
  // going through a null pointer.
  QString focused() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
  }
  // A new part's chain up to the minimum stock, not yet stored.
  void typeNewPart(const QString& name, const QString& code) {
    // The name comes before the reference in this window. bar_pce is left empty on purpose:
    // leaving it is what opens the boxes after it.
    click("nouveau");
    enter("lib_pce", name);
    enter("cd_pce", code);
    leave("bar_pce");
    choose("cons_pce", "GASOIL");
    enter("min_pce", "4");
  }
};

TEST_F(Parts, NewPartFollowsTheChainAndIsStoredUpperCased) {
  part("P1", "FILTRE");
  open<ArtWindow>();
  EXPECT_EQ(w()->windowTitle(), "Pièces");
  EXPECT_EQ(heading(0), "REF");
  EXPECT_EQ(heading(1), "PIECE");
  click("nouveau");
  EXPECT_EQ(caption("nouveau"), "Valider");
  EXPECT_FALSE(enabled("nouveau"));
  EXPECT_TRUE(enabled("lib_pce"));
  EXPECT_FALSE(enabled("cd_pce"));
  leave("lib_pce");  // empty: nothing follows
  EXPECT_FALSE(enabled("cd_pce"));
  enter("lib_pce", " bougie ");
  EXPECT_TRUE(enabled("cd_pce"));
  // Leaving the reference empty stops the chain, just as an empty name does. The barcode below is
  // the one box that lets it go on without a value.
  leave("cd_pce");
  EXPECT_FALSE(enabled("bar_pce"));
  enter("cd_pce", " b-7 ");
  EXPECT_TRUE(enabled("bar_pce"));
  const QStringList afterBarcode{"lib_cat",  "lib_mrq", "lib_tpe",
                                 "cons_pce", "min_pce", "inserer_photo"};
  for (const QString& c : afterBarcode) EXPECT_FALSE(enabled(c)) << c.toStdString();
  leave("bar_pce");  // empty barcode: the chain goes on
  for (const QString& c : afterBarcode) EXPECT_TRUE(enabled(c)) << c.toStdString();
  enter("lib_cat", "clio");
  enter("lib_mrq", "renault");
  enter("lib_tpe", "ii");
  choose("cons_pce", "GASOIL");
  // Choosing in cons_pce moves the focus on by itself, without a separate leave.
  EXPECT_EQ(focused(), "min_pce");
  EXPECT_FALSE(enabled("nouveau"));
  enter("min_pce", "12");
  EXPECT_TRUE(enabled("nouveau"));
  click("nouveau");
  EXPECT_TRUE(texts().isEmpty());
  const auto rows = data_.rows<store::pce>("pce");
  ASSERT_EQ(rows.size(), 2u);
  // Reference and name both lose their outer blanks and go to capitals: " b-7 " becomes "B-7" and
  // " bougie " becomes "BOUGIE".
  EXPECT_EQ(rows[1].cd_pce, "B-7");
  EXPECT_EQ(rows[1].lib_pce, "BOUGIE");
  EXPECT_EQ(rows[1].lib_cat, "CLIO");
  EXPECT_EQ(rows[1].lib_mrq, "RENAULT");
  EXPECT_EQ(rows[1].lib_tpe, "II");
  EXPECT_EQ(rows[1].cons_pce, "GASOIL");
  EXPECT_EQ(rows[1].bar_pce, "");
  EXPECT_EQ(rows[1].min_pce, 12);
  EXPECT_TRUE(data_.rows<store::esp>("esp").empty());
  EXPECT_EQ(caption("nouveau"), "Nouveau");
  // The list of parts shows the new row at once, while the pick list still has the single name it
  // was filled with on opening.
  EXPECT_EQ(listed(), 2);
  // The new name reaches the pick list when the window opens again.
  EXPECT_EQ(pickList(), QStringList{"FILTRE"});
  open<ArtWindow>();
  EXPECT_EQ(pickList(), (QStringList{"BOUGIE", "FILTRE"}));
}

TEST_F(Parts, ExistingReferenceIsRefusedWhateverItsCaseAndBlanks) {
  part("ABC", "FILTRE");
  open<ArtWindow>();
  // The same reference as stored, in small letters, and in mixed case with blanks: all three have
  // to meet the stored "ABC".
  for (const char* typed : {"ABC", "abc", "  aBc  "}) {
    // Messages pile up from one turn to the next, so without this the second turn would find two
    // instead of one.
    prompts_.forget();
    click("nouveau");
    enter("lib_pce", "X");
    enter("cd_pce", QString::fromUtf8(typed));
    EXPECT_EQ(texts(), QStringList{kExists}) << typed;
    EXPECT_EQ(prompts_.shown()[0].title, "Information");
    EXPECT_EQ(caption("nouveau"), "Nouveau") << "a refused reference clears the entry";
    EXPECT_FALSE(enabled("cd_pce"));
    EXPECT_EQ(text("lib_pce"), "");
  }
  EXPECT_EQ(data_.rows<store::pce>("pce").size(), 1u);
}

// The reference is checked again at "Valider": it may have been edited, or taken by another
// workstation, since its box was left.
TEST_F(Parts, ReferenceIsCheckedAgainAtValider) {
  part("ABC", "FILTRE");
  open<ArtWindow>();
  typeNewPart("BOUGIE", "NEW");
  // Typed but not left, so the check made on leaving the box does not see "abc". The one at
  // "Valider" has to find that it matches "ABC".
  type("cd_pce", "abc");
  click("nouveau");
  EXPECT_EQ(texts(), QStringList{kExists});
  EXPECT_EQ(data_.rows<store::pce>("pce").size(), 1u);

  click("annuler");
  prompts_.forget();
  typeNewPart("BOUGIE", "NEW");
  // Added straight to the table after the window had accepted "NEW" as free.
  part("NEW", "OTHER");
  click("nouveau");
  EXPECT_EQ(texts(), QStringList{kExists});
  EXPECT_EQ(caption("nouveau"), "Nouveau") << "a refused reference clears the entry";
  // The two rows are "ABC" and the "NEW" added behind the window's back; the entry itself was not
  // stored.
  EXPECT_EQ(data_.rows<store::pce>("pce").size(), 2u);

  // A result that tests true means refused. A reference made of blanks counts as empty, and the
  // row count shows that nothing was written.
  EXPECT_TRUE(reference::storePart(data_.db(), named("  ", "X")));
  EXPECT_EQ(data_.rows<store::pce>("pce").size(), 2u);
}

TEST_F(Parts, DoubleClickOnAPartGoneMeanwhileTellsAndClears) {
  part("P1", "FILTRE");
  open<ArtWindow>();
  // Emptied without the window being told: its list still shows P1, so row 0 can be double-clicked
  // although the part is gone.
  data_.db().write([&] { data_.db().open<store::pce>("pce").clear(); });
  doubleClick(0);
  EXPECT_EQ(texts(), QStringList{"   Code Pièce Introuvable   "});
  EXPECT_EQ(prompts_.shown()[0].title, "Information");
  EXPECT_FALSE(enabled("modifier"));
  EXPECT_EQ(listed(), 0);
}

// "abc" and "ABC" are two parts: clicking one must never load, change or delete the other.
TEST_F(Parts, DoubleClickLoadsTheVeryRowClicked) {
  part("abc", "LOWER");
  part("ABC", "UPPER");
  photo("ABC", picture("upper.png"));
  open<ArtWindow>();
  // Rows are listed as stored, "abc" at 0 and "ABC" at 1. Taking the second one first would expose
  // a lookup that ignores case and stops at the first match.
  doubleClick(1);
  EXPECT_EQ(text("cd_pce"), "ABC");
  EXPECT_EQ(text("lib_pce"), "UPPER");
  EXPECT_EQ(text("cons_pce"), "ESSENCE");
  EXPECT_EQ(text("min_pce"), "3");
  EXPECT_TRUE(showsPicture());
  for (const char* c : {"modifier", "supprimer", "nouveau", "inserer_photo"})
    EXPECT_TRUE(enabled(c)) << c;
  EXPECT_FALSE(enabled("lib_pce"));
  doubleClick(0);
  EXPECT_EQ(text("lib_pce"), "LOWER");
  // The photo of the part shown before must leave the frame, since "abc" has none of its own.
  EXPECT_FALSE(showsPicture());
  prompts_.answer(true);
  click("supprimer");
  const auto rows = data_.rows<store::pce>("pce");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].cd_pce, "ABC");
}

TEST_F(Parts, PickListFiltersTheListUntilTheNextClearing) {
  part("P1", "FILTRE");
  part("P2", "BOUGIE");
  // The trailing blank is deliberate: "FILTRE " has to be caught by the choice "FILTRE", which
  // makes two rows with P1.
  part("P3", "FILTRE ");
  open<ArtWindow>();
  choose("lib_pce1", "FILTRE");
  ASSERT_EQ(listed(), 2);
  EXPECT_EQ(heading(1), "Pièce");
  EXPECT_EQ(cell(1, 0), "P3");
  // Row 1 of the filtered list is P3, whereas row 1 of the full list is P2. The click has to be
  // resolved against what is on screen; loading the part then brings back all three rows and the
  // usual heading.
  doubleClick(1);
  EXPECT_EQ(text("cd_pce"), "P3");
  EXPECT_EQ(listed(), 3);
  EXPECT_EQ(heading(1), "PIECE");
  // "Annuler" puts the pick list back too, and the list's title does not repeat its name.
  choose("lib_pce1", "BOUGIE");
  ASSERT_EQ(listed(), 1);
  click("annuler");
  // Index -1 is how a QComboBox says that no entry is chosen.
  EXPECT_EQ(testing_support::control<QComboBox>(w(), QStringLiteral("lib_pce1"))->currentIndex(),
            -1);
  EXPECT_EQ(listed(), 3);
  EXPECT_FALSE(testing_support::control(w(), QStringLiteral("liste_label"))->isVisible());
}

TEST_F(Parts, DeletionAsksFirstAndIsRefusedWhileALotExists) {
  struct Case {
    const char* what;
    bool yes;
    bool lot;  // a lot of the part, at quantity 0
    bool deleted;
  };
  const std::vector<Case> cases = {
      {"answered No", false, false, false},
      {"a lot at 0", true, true, false},
      {"no lot", true, false, true},
  };
  for (const auto& c : cases) {
    // The loop runs within one test, so rows left by one case would still be there in the next.
    // The three tables the cases fill are emptied first.
    data_.db().write([&] {
      data_.db().open<store::pce>("pce").clear();
      data_.db().open<store::stk>("stk").clear();
      data_.db().open<store::tof>("tof").clear();
    });
    part("P1", "FILTRE");
    part("P1", "FILTRE");  // a duplicate goes too
    part("P2", "BOUGIE");
    photo("P1", "/photos/p1.jpg");
    // Present in all three cases: a lot of another part must not stop the deletion of P1.
    data_.append("stk", store::stk{"P2", 1, 5, store::Decimal(1), store::Decimal(1), {}});
    if (c.lot)
      data_.append("stk", store::stk{"P1", 1, 0, store::Decimal(1), store::Decimal(1), {}});
    open<ArtWindow>();
    doubleClick(0);
    prompts_.answer(c.yes);
    click("supprimer");
    QStringList expected{"VOULEZ VOUS VRAIMENT SUPPRIMER CETT PIECE  ?"};
    // The question is asked before the lots are looked at, so the refusal comes second, after a
    // Yes.
    if (c.lot) expected << "Supprission impossible pièce active";
    EXPECT_EQ(texts(), expected) << c.what;
    EXPECT_EQ(prompts_.shown()[0].title, "Supprission") << c.what;
    if (c.lot) {
      EXPECT_EQ(prompts_.shown()[1].title, "Attention");
    }
    const auto rows = data_.rows<store::pce>("pce");
    if (c.deleted) {
      // Three parts less the two rows of P1 leave P2 alone, so a deletion removes every row with
      // that reference.
      ASSERT_EQ(rows.size(), 1u) << c.what;
      EXPECT_EQ(rows[0].cd_pce, "P2");
      EXPECT_FALSE(enabled("supprimer")) << c.what;
    } else {
      EXPECT_EQ(rows.size(), 3u) << c.what;
      EXPECT_TRUE(enabled("supprimer")) << c.what << ": the window stays loaded";
      EXPECT_EQ(text("cd_pce"), "P1") << c.what;
    }
    EXPECT_EQ(data_.rows<store::tof>("tof").size(), 1u) << c.what << ": the photo row stays";
  }
}

// Rows of every table that carries part references: one for the part changed, one for another.
class Cascade : public Parts {
 protected:
  // P1 comes before P2 in each table, so one pair of codes in that order describes them all. The
  // photo table is the exception, with a row for P1 and none for P2.
  void SetUp() override {
    part("P1", "FILTRE");
    part("P2", "BOUGIE");
    for (const char* code : {"P1", "P2"}) {
      const QString c = QString::fromLatin1(code);
      data_.append("stk",
                   store::stk{c, 1, 5, store::Decimal(10), store::Decimal(12), QDate(2026, 1, 2)});
      data_.append("detacht", store::detacht{1, c, 5, store::Decimal(12), store::Decimal(0)});
      data_.append("detvnt", store::detvnt{1, c, 1, store::Decimal(20), store::Decimal(0), {}});
      data_.append("detbon",
                   store::detbon{1, c, "NOM", 1, store::Decimal(20), store::Decimal(0), {}});
      data_.append("bcmd", store::bcmd{1, c, "NOM", 2, store::Decimal(3), store::Decimal(6)});
      // Set by field name rather than in one list, since the reference is the one value the tests
      // look at in this row and in the next.
      store::indis u;
      u.cd_pce = c;
      data_.append("indis", u);
      store::detalimdpt t;
      t.cd_pce = c;
      data_.append("detalimdpt", t);
    }
    photo("P1", "/photos/p1.jpg");
  }
  // Row must be the type stored in the named table and must have a cd_pce field.
  template <class Row>
  QStringList codes(const char* table) {
    QStringList out;
    for (const Row& r : data_.rows<Row>(QString::fromLatin1(table))) out << r.cd_pce;
    return out;
  }
  // The order counts as well: {"P9", "P2"} says that the first row changed and the second did not.
  void expectCodes(const QStringList& expected) {
    EXPECT_EQ(codes<store::stk>("stk"), expected);
    EXPECT_EQ(codes<store::detacht>("detacht"), expected);
    EXPECT_EQ(codes<store::detvnt>("detvnt"), expected);
    EXPECT_EQ(codes<store::detbon>("detbon"), expected);
    EXPECT_EQ(codes<store::bcmd>("bcmd"), expected);
    EXPECT_EQ(codes<store::indis>("indis"), expected);
    EXPECT_EQ(codes<store::detalimdpt>("detalimdpt"), expected);
  }
};

TEST_F(Cascade, ChangedReferenceIsCarriedIntoEveryTableWithTheAuditRow) {
  open<ArtWindow>();
  doubleClick(0);
  click("modifier");
  EXPECT_EQ(caption("modifier"), "Valider");
  for (const char* b : {"lib_pce", "lib_cat", "lib_mrq", "lib_tpe", "cons_pce", "min_pce",
                        "bar_pce", "cd_pce", "inserer_photo", "modifier", "supprimer", "nouveau"}) {
    EXPECT_TRUE(enabled(b)) << b;
  }
  // Typed in small letters and stored as "P9". The tables that refer to the part must receive this
  // final form, not the text typed.
  enter("cd_pce", "p9");
  enter("lib_pce", "filtre a huile");
  enter("min_pce", "7");
  click("modifier");
  EXPECT_TRUE(texts().isEmpty());
  const auto rows = data_.rows<store::pce>("pce");
  EXPECT_EQ(rows[0].cd_pce, "P9");
  EXPECT_EQ(rows[0].lib_pce, "FILTRE A HUILE");
  EXPECT_EQ(rows[0].min_pce, 7);
  EXPECT_EQ(rows[0].lib_mrq, "RENAULT");
  EXPECT_EQ(rows[1].cd_pce, "P2");
  EXPECT_EQ(rows[1].lib_pce, "BOUGIE");
  expectCodes({"P9", "P2"});
  const auto stock = data_.rows<store::stk>("stk");
  // In the rows that refer to the part the reference alone changes; quantity and price stay as
  // they were.
  EXPECT_EQ(stock[0].qte, 5);
  EXPECT_EQ(stock[0].pu, store::Decimal(10));
  EXPECT_EQ(data_.rows<store::tof>("tof")[0].cd_pce, "P9") << "the photo follows the part";
  const auto audit = data_.rows<store::esp>("esp");
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_TRUE(store::same(audit[0].action, QStringLiteral("M-A-J Pièces ")));
  EXPECT_EQ(audit[0].user, "COMPTABLE");
  EXPECT_EQ(audit[0].login, "ali");
  // An exact comparison works because the time comes from the test's own clock.
  EXPECT_EQ(audit[0].date, clock_.now());
  EXPECT_EQ(caption("modifier"), "Modifier");
  // The two names are FILTRE and BOUGIE; "FILTRE A HUILE" was not added by the modification.
  EXPECT_TRUE(data_.rows<store::cat>("cat").size() == 2u) << "the name list is not changed";
}

TEST_F(Cascade, UnchangedModificationRewritesTheRowAndStillWritesTheAuditRow) {
  open<ArtWindow>();
  doubleClick(1);
  click("modifier");
  // The first click opened the modification and this one confirms it with nothing edited. It is
  // not treated as nothing to do: the row is written back with the same values and the audit row
  // is added.
  click("modifier");
  const auto rows = data_.rows<store::pce>("pce");
  EXPECT_EQ(rows[1].cd_pce, "P2");
  EXPECT_EQ(rows[1].lib_pce, "BOUGIE");
  EXPECT_EQ(rows[1].bar_pce, "BC1");
  expectCodes({"P1", "P2"});
  EXPECT_EQ(data_.rows<store::esp>("esp").size(), 1u);
}

TEST_F(Cascade, RefusedModificationWritesNothing) {
  open<ArtWindow>();
  doubleClick(0);
  click("modifier");
  // "p2" is the other part's reference in small letters, refused when the box is left, before any
  // "Valider".
  enter("cd_pce", "p2");
  EXPECT_EQ(texts(), QStringList{kExists});
  EXPECT_EQ(caption("modifier"), "Modifier") << "a refused reference clears the entry";

  struct Case {
    const char* what;
    QString oldCode;
    QString code;
  };
  const std::vector<Case> cases = {
      {"another part's reference", "P1", " p2"},
      {"blank reference", "P1", "  "},
      {"part deleted meanwhile", "P7", "P8"},
  };
  for (const auto& c : cases) {
    // Called without the window so that each refusal comes from the function itself. The result
    // tests true when the change is refused, and the old name and codes checked after it show that
    // no part of the change was written.
    const auto refused = reference::changePart(data_.db(), c.oldCode, named(c.code, "NEW NAME"));
    EXPECT_TRUE(refused) << c.what;
    EXPECT_EQ(data_.rows<store::pce>("pce")[0].lib_pce, "FILTRE") << c.what;
    expectCodes({"P1", "P2"});
  }
  EXPECT_TRUE(data_.rows<store::esp>("esp").empty());
}

TEST_F(Cascade, PhotoSetForTheNewReferenceIsKeptOverTheOldOne) {
  photo("P9", "/photos/new.jpg");
  EXPECT_FALSE(reference::changePart(data_.db(), "P1", named("P9", "FILTRE")));
  const auto photos = data_.rows<store::tof>("tof");
  ASSERT_EQ(photos.size(), 2u);
  // P9 had a photo row before P1 took that reference. The row of P1 is left as it is, so P9 does
  // not end up with two photos and still finds its own.
  EXPECT_EQ(photos[0].cd_pce, "P1");
  EXPECT_EQ(reference::partPhoto(data_.db(), "P9"), QString("/photos/new.jpg"));
}

TEST_F(Parts, CancelledPhotoDialogKeepsTheStoredPhoto) {
  const QString first = picture("first.png");
  const QString second = picture("second.png");
  part("P1", "FILTRE");
  photo("P1", first);
  open<ArtWindow>();
  doubleClick(0);
  // With no path queued the dialog counts as cancelled, which still records one prompt of the
  // picture kind.
  click("inserer_photo");  // cancelled: nothing scripted
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].kind, ui::ScriptedPrompts::Kind::PictureChoice);
  EXPECT_EQ(data_.rows<store::tof>("tof")[0].tof, first);
  EXPECT_TRUE(showsPicture());
  EXPECT_TRUE(enabled("inserer_photo"));
  prompts_.choose(second);
  click("inserer_photo");
  const auto photos = data_.rows<store::tof>("tof");
  // Still one row: a new choice replaces the path in place instead of adding a second photo.
  ASSERT_EQ(photos.size(), 1u);
  EXPECT_EQ(photos[0].tof, second);
  EXPECT_TRUE(showsPicture());
  EXPECT_FALSE(enabled("inserer_photo"));
}

// The photo is written when chosen, even for a new entry abandoned afterwards.
TEST_F(Parts, PhotoOfANewEntryIsWrittenAtOnce) {
  open<ArtWindow>();
  click("nouveau");
  enter("lib_pce", "BOUGIE");
  enter("cd_pce", "b7");
  // Leaving the empty barcode opens the photo button, the only reason for this step.
  leave("bar_pce");
  prompts_.choose("/photos/b7.jpg");
  click("inserer_photo");
  click("annuler");
  EXPECT_TRUE(data_.rows<store::pce>("pce").empty());
  const auto photos = data_.rows<store::tof>("tof");
  ASSERT_EQ(photos.size(), 1u);
  // The photo is filed under the reference in its stored form, "B7" for the "b7" typed, so it will
  // match the part if that is entered later.
  EXPECT_EQ(photos[0].cd_pce, "B7");
  EXPECT_EQ(photos[0].tof, "/photos/b7.jpg");
  EXPECT_FALSE(enabled("inserer_photo"));
}

TEST_F(Parts, SetPartPhotoRewritesEveryRowOfTheReferenceOnly) {
  photo("P1", "/a.jpg");
  photo("P2", "/b.jpg");
  photo("P1", "/c.jpg");
  // " p1 " is brought to "P1" before the search. Both rows of P1 change, P2 keeps its path, and
  // the count of three shows that no row was added.
  reference::setPartPhoto(data_.db(), " p1 ", "/new.jpg");
  const auto photos = data_.rows<store::tof>("tof");
  ASSERT_EQ(photos.size(), 3u);
  EXPECT_EQ(photos[0].tof, "/new.jpg");
  EXPECT_EQ(photos[1].tof, "/b.jpg");
  EXPECT_EQ(photos[2].tof, "/new.jpg");
}

TEST_F(Parts, OpeningTopsUpThePartNamesOnce) {
  data_.append("cat", store::cat{"FILTRE"});
  part("P1", "FILTRE");
  part("P2", "BOUGIE");
  part("P3", "BOUGIE");
  part("P4", "");
  part("P5", "AMORTISSEUR");
  open<ArtWindow>();
  QStringList stored;
  for (const auto& c : data_.rows<store::cat>("cat")) stored << c.lib_cat;
  // FILTRE was already there and is not repeated. The rest follow in the order of the parts:
  // BOUGIE once for P2 and P3, nothing for the empty name of P4, then AMORTISSEUR. The pick list
  // sorts the same names.
  EXPECT_EQ(stored, (QStringList{"FILTRE", "BOUGIE", "AMORTISSEUR"}));
  EXPECT_EQ(pickList(), (QStringList{"AMORTISSEUR", "BOUGIE", "FILTRE"}));
  // The result is the number of names added, so a second run with no new part gives 0.
  EXPECT_EQ(reference::topUpPartNames(data_.db()), 0);
}

}  // namespace
