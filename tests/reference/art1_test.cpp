/*
 * Drives the parts window and the list of parts through their widgets, then compares what the
 * screen shows with what the tables hold. The fixture stores categories, brands and types before a
 * window opens, and the tests append the parts or lots they need. Controls are looked up by page
 * first and then by name, because several pages use the same control names. Entries are made by
 * typing in a box and then leaving it, as the page's checks are expected after the leave. Dialogs
 * are scripted: an answer or a picture path is queued before the click that asks for it, and the
 * messages shown pile up until forget() is called.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "reference/art1.h"
#include "reference/art1_list.h"
#include "reference/older_parts.h"
#include "store/text.h"
#include "tests/reference/photo_test.h"
#include "ui/picture_frame.h"

namespace {

using reference::Art1Window;

// The blanks around the words are part of the message: tests compare the whole string, so trimming
// either end makes them fail.
const QString kExists = QStringLiteral("   Code Pièce déja existe   ");
const QString kNotFound = QStringLiteral("   Code Pièce Introuvable   ");

class OlderParts : public reference_tests::PhotoPages {
 protected:
  // Runs ahead of the test body, so the rows exist when a window opens. CLIO has two brands, and
  // of its three types two belong to RENAULT and one to DACIA, so a list that ignored the choice
  // above it would show a wrong entry. CLIO is stored ahead of BERLINGO and PHASE 2 ahead of PHASE
  // 1, so a sorted list differs from table order. Tests index these rows by position, for example
  // mrq row 2 for CITROEN and tpe row 1 for PHASE 1: append new rows at the end.
  OlderParts() {
    for (const char* c : {"CLIO", "STANDARD", "BERLINGO"}) data_.append("cat", store::cat{c});
    data_.append("mrq", store::mrq{"RENAULT", "CLIO"});
    data_.append("mrq", store::mrq{"DACIA", "CLIO"});
    data_.append("mrq", store::mrq{"CITROEN", "BERLINGO"});
    data_.append("tpe", store::tpe{"PHASE 2", "CLIO", "RENAULT"});
    data_.append("tpe", store::tpe{"PHASE 1", "CLIO", "RENAULT"});
    data_.append("tpe", store::tpe{"LOGAN", "CLIO", "DACIA"});
  }

  // Looks under the window that is open at the time of the call, so open() has to come first.
  QWidget* page(const char* name) {
    return testing_support::control(w(), QString::fromLatin1(name));
  }
  QWidget* parts() { return page("pieces"); }
  void typeIn(QWidget* p, const char* box, const QString& text) {
    testing_support::type(p, box, text);
  }
  void leaveIn(QWidget* p, const char* box) { testing_support::leave(p, box); }
  // Leaving is a separate step because it is what opens the next box of the chain or gets a known
  // reference refused.
  void enterIn(QWidget* p, const char* box, const QString& text) {
    typeIn(p, box, text);
    leaveIn(p, box);
  }
  void chooseIn(QWidget* p, const char* list, const QString& entry) {
    testing_support::choose(p, list, entry);
  }
  void clickIn(QWidget* p, const char* button) { testing_support::click(p, button); }
  bool enabledIn(QWidget* p, const char* name) {
    return testing_support::control(p, name)->isEnabled();
  }
  // Gives the current entry of a list, the caption of a button or the content of a box, tried in
  // that order. The last cast takes for granted that anything else is a line edit, so ask it for
  // these three kinds of control.
  QString textIn(QWidget* p, const char* name) {
    QWidget* c = testing_support::control(p, name);
    if (auto* list = qobject_cast<QComboBox*>(c)) return list->currentText();
    if (auto* button = qobject_cast<QPushButton*>(c)) return button->text();
    return qobject_cast<QLineEdit*>(c)->text();
  }
  // Keeps the order shown on screen, so comparing with a QStringList checks the sorting as well as
  // the content.
  QStringList entries(QWidget* p, const char* list) {
    auto* l = testing_support::control<QComboBox>(p, list);
    QStringList items;
    for (int i = 0; i < l->count(); ++i) items << l->itemText(i);
    return items;
  }
  // A control that is not a PictureFrame counts as showing no picture. dynamic_cast works here
  // whether or not the frame declares Q_OBJECT, which qobject_cast would need.
  bool showsPicture() {
    auto* frame = dynamic_cast<ui::PictureFrame*>(testing_support::control(parts(), "tof"));
    return frame && frame->hasPicture();
  }
  // A new part by the cascaded lists, up to its reserve, not yet stored.
  void typeNewPart(const QString& reference, const QString& name) {
    // The order matters: leaving the reference fills the categories, and each choice fills or
    // opens what comes next. The reserve comes last because leaving it enables the button, by now
    // captioned "Valider"; the caller clicks "nouveau" once more to store the part.
    clickIn(parts(), "nouveau");
    enterIn(parts(), "cd_pce", reference);
    chooseIn(parts(), "lib_cat", "CLIO");
    chooseIn(parts(), "lib_mrq", "RENAULT");
    chooseIn(parts(), "lib_tpe", "PHASE 1");
    chooseIn(parts(), "cons_pce", "GASOIL");
    enterIn(parts(), "lib_pce", name);
    enterIn(parts(), "min_pce", "4");
  }
  // Rows come in table order, so index 0 is the part stored first.
  std::vector<store::pce> stored() { return data_.rows<store::pce>("pce"); }
  QWidget* in(QWidget* p, const char* name) { return testing_support::control(p, name); }
  // Shows a page of the window, as a click on its tab does.
  void showPage(QWidget* p) {
    // The focus tests need this on pages other than the parts page, since a widget on a hidden tab
    // cannot hold the keyboard focus. The argument must be one of the tab widget's own pages.
    testing_support::control<QTabWidget>(w(), "pages")->setCurrentWidget(p);
  }
  // The controls the focus goes to as Tab (or Shift+Tab) is pressed `times` from the focused one.
  static QList<QWidget*> tabRound(bool back, int times = 24) {
    // A list without a given button proves little if the focus was stuck, so callers making full
    // rounds also check that a known control was reached. The default of 24 presses is enough for
    // that on the pages tested.
    QList<QWidget*> reached;
    for (int i = 0; i < times; ++i) {
      // The key goes to whatever holds the focus now, so each press starts where the last one
      // ended; some widget must have the focus before the first. Qt delivers Shift+Tab as
      // Key_Backtab with the Shift modifier, hence the pair.
      QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
      reached << QApplication::focusWidget();
    }
    return reached;
  }
  // The messages shown, as "title: text" (picture choices left out).
  QStringList messages() const {
    QStringList shown;
    for (const auto& s : prompts_.shown()) {
      // Choosing a picture is recorded as a prompt too. Without this filter a photo copied with no
      // complaint would still leave an entry, and the checks for an empty list would fail.
      if (s.kind != ui::ScriptedPrompts::Kind::PictureChoice) shown << s.title + ": " + s.text;
    }
    return shown;
  }
  // A file that cannot be opened gives an empty array, and two of those compare equal. Check that
  // the file exists before relying on a comparison.
  static QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(OlderParts, ANewPartByTheCascadedListsKeepsItsReferenceAsTyped) {
  open<Art1Window>();
  EXPECT_EQ(w()->windowTitle(), "Pièces");
  for (const char* c : {"cd_pce", "lib_cat", "lib_mrq", "lib_tpe", "cons_pce", "lib_pce", "min_pce",
                        "inserer_photo", "bar_cpe"}) {
    EXPECT_FALSE(enabledIn(parts(), c)) << c;
  }
  clickIn(parts(), "nouveau");
  EXPECT_EQ(textIn(parts(), "nouveau"), "Valider");
  EXPECT_FALSE(enabledIn(parts(), "nouveau"));
  // The blanks are dropped but the case is kept: " flt-1 " is stored as "flt-1". The name typed
  // further down goes to capitals instead, "filtre a huile" becoming "FILTRE A HUILE".
  enterIn(parts(), "cd_pce", " flt-1 ");
  EXPECT_EQ(entries(parts(), "lib_cat"), (QStringList{"BERLINGO", "CLIO", "STANDARD"}));
  chooseIn(parts(), "lib_cat", "CLIO");
  // RENAULT was stored before DACIA, so this order comes from sorting. CITROEN is absent because
  // its category is BERLINGO.
  EXPECT_EQ(entries(parts(), "lib_mrq"), (QStringList{"DACIA", "RENAULT"}));
  EXPECT_EQ(textIn(parts(), "lib_mrq"), "RENAULT");  // the last entry shows
  chooseIn(parts(), "lib_mrq", "RENAULT");
  EXPECT_EQ(entries(parts(), "lib_tpe"), (QStringList{"PHASE 1", "PHASE 2"}));
  chooseIn(parts(), "lib_tpe", "PHASE 1");
  EXPECT_TRUE(enabledIn(parts(), "cons_pce"));
  // The name stays closed until an entry is chosen in cons_pce; the type alone is not enough.
  EXPECT_FALSE(enabledIn(parts(), "lib_pce"));
  chooseIn(parts(), "cons_pce", "GASOIL");
  EXPECT_TRUE(enabledIn(parts(), "lib_pce"));
  enterIn(parts(), "lib_pce", "filtre a huile");
  EXPECT_TRUE(enabledIn(parts(), "min_pce"));
  EXPECT_TRUE(enabledIn(parts(), "inserer_photo"));
  // The name opens the reserve and the photo button together, but storing still waits for the
  // reserve to be filled.
  EXPECT_FALSE(enabledIn(parts(), "nouveau"));
  enterIn(parts(), "min_pce", "7");
  EXPECT_TRUE(enabledIn(parts(), "nouveau"));
  clickIn(parts(), "nouveau");
  EXPECT_TRUE(texts().isEmpty());
  EXPECT_EQ(textIn(parts(), "nouveau"), "Nouveau");
  auto rows = stored();
  // ASSERT rather than EXPECT: with no row stored, rows[0] below would read past the end of the
  // vector.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].cd_pce, "flt-1");
  EXPECT_EQ(rows[0].lib_cat, "CLIO");
  EXPECT_EQ(rows[0].lib_pce, "FILTRE A HUILE");
  EXPECT_EQ(rows[0].lib_mrq, "RENAULT");
  EXPECT_EQ(rows[0].lib_tpe, "PHASE 1");
  EXPECT_EQ(rows[0].cons_pce, "GASOIL");
  EXPECT_EQ(rows[0].min_pce, 7);
  EXPECT_EQ(rows[0].bar_pce, "");
  // Creating a part leaves the audit table empty; a modification adds a row to it.
  EXPECT_TRUE(data_.rows<store::esp>("esp").empty());

  // The same reference in capitals is another part; in the same case it is refused.
  typeNewPart("FLT-1", "bougie");
  clickIn(parts(), "nouveau");
  EXPECT_EQ(stored().size(), 2u);
  // Two parts are stored by now, "flt-1" and "FLT-1". The third entry repeats the first in the
  // same case and is stopped as soon as its reference is left, before anything else can be typed.
  clickIn(parts(), "nouveau");
  enterIn(parts(), "cd_pce", "flt-1");
  EXPECT_EQ(texts(), QStringList{kExists});
  EXPECT_EQ(prompts_.shown()[0].title, "Information");
  EXPECT_FALSE(enabledIn(parts(), "cd_pce"));
  EXPECT_EQ(textIn(parts(), "nouveau"), "Nouveau");
}

// During an entry the keyboard goes round its boxes and its "Valider" and never reaches
// "Annuler" nor the first buttons of the other kinds of entry; passing the reference again
// keeps what was entered after it; once stored the focus is on the button that starts again.
TEST_F(OlderParts, TheKeyboardNeverReachesAButtonThatWouldThrowThePartAway) {
  open<Art1Window>();
  typeNewPart("FLT-9", "filtre");
  // Leaving the reserve, the last box, has put the focus on "Valider". The first round starts from
  // there.
  ASSERT_EQ(QApplication::focusWidget(), in(parts(), "nouveau"));
  // The two directions are tried separately, because going backwards could reach a button that
  // going forwards skips.
  for (const bool back : {false, true}) {
    const QList<QWidget*> reached = tabRound(back);
    EXPECT_TRUE(reached.contains(in(parts(), "cd_pce"))) << "the focus went round";
    for (const char* button : {"modifier", "supprimer", "annuler"}) {
      EXPECT_FALSE(reached.contains(in(parts(), button))) << button << (back ? " back" : "");
    }
  }
  EXPECT_EQ(textIn(parts(), "lib_cat"), "CLIO");
  EXPECT_EQ(textIn(parts(), "cons_pce"), "GASOIL");
  // The rounds left the reference box again. Had that filled the list a second time, there would
  // be more than these three entries.
  EXPECT_EQ(entries(parts(), "lib_cat"), (QStringList{"BERLINGO", "CLIO", "STANDARD"}));
  // Still as typed: a new part's name goes to capitals when it is stored, not while it is on the
  // page.
  EXPECT_EQ(textIn(parts(), "lib_pce"), "filtre");
  clickIn(parts(), "nouveau");
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(stored()[0].lib_cat, "CLIO");
  EXPECT_EQ(QApplication::focusWidget(), in(parts(), "nouveau"));
  EXPECT_EQ(textIn(parts(), "nouveau"), "Nouveau");
  // Once the part is stored, two Tabs from "nouveau" are enough to reach "modifier": the buttons
  // are kept out of the round during an entry and come back after it.
  EXPECT_TRUE(tabRound(false, 2).contains(in(parts(), "modifier"))) << "no entry: no bar";

  clickIn(parts(), "modifier");
  enterIn(parts(), "cd_pce", "FLT-9");
  enterIn(parts(), "lib_pce", "filtre a air");
  // The reserve keeps the 4 stored with the part and is just left, which takes the modification
  // through its last box without changing it.
  leaveIn(parts(), "min_pce");
  for (const bool back : {false, true}) {
    const QList<QWidget*> reached = tabRound(back);
    EXPECT_TRUE(reached.contains(in(parts(), "modifier")));
    for (const char* button : {"nouveau", "supprimer", "annuler"}) {
      EXPECT_FALSE(reached.contains(in(parts(), button))) << button << (back ? " back" : "");
    }
  }
  EXPECT_EQ(textIn(parts(), "lib_pce"), "filtre a air");
  clickIn(parts(), "modifier");
  // A modification stores the name as typed, in small letters here, whereas a new part's name is
  // put in capitals.
  EXPECT_EQ(stored()[0].lib_pce, "filtre a air");
  EXPECT_EQ(QApplication::focusWidget(), in(parts(), "modifier"));

  // A reference refused clears the page and hands the focus back to the button that started.
  clickIn(parts(), "nouveau");
  enterIn(parts(), "cd_pce", "FLT-9");
  EXPECT_EQ(texts(), QStringList{kExists});
  EXPECT_EQ(QApplication::focusWidget(), in(parts(), "nouveau"));
}

// The name pages alike: a name refused keeps the focus to be corrected, "Modifier" and
// "Annuler" are passed by during a new name, and once stored the focus is on "Nouveau".
TEST_F(OlderParts, OnANamePageTheKeyboardKeepsTheNameBeingEntered) {
  open<Art1Window>();
  QWidget* types = page("types");
  // The parts page is in front when the window opens. Without this switch the boxes of the types
  // page could not take the focus and the checks below would fail.
  showPage(types);
  clickIn(types, "nouveau");
  enterIn(types, "lib_tpe", "logan");
  // "logan" is refused because of the stored LOGAN, so names are compared without regard to case.
  EXPECT_EQ(texts(), QStringList{"Type déja existe"});
  EXPECT_EQ(QApplication::focusWidget(), in(types, "lib_tpe"));
  prompts_.forget();
  typeIn(types, "lib_tpe", "phase 9");
  leaveIn(types, "lib_tpe");
  ASSERT_EQ(QApplication::focusWidget(), in(types, "nouveau"));
  for (const bool back : {false, true}) {
    const QList<QWidget*> reached = tabRound(back);
    EXPECT_TRUE(reached.contains(in(types, "lib_tpe"))) << "the focus went round";
    for (const char* button : {"modifier", "annuler"}) {
      EXPECT_FALSE(reached.contains(in(types, button))) << button << (back ? " back" : "");
    }
  }
  EXPECT_EQ(textIn(types, "lib_tpe"), "phase 9");
  clickIn(types, "nouveau");
  EXPECT_TRUE(texts().isEmpty());
  // The new type is appended, so back() is the row just written. "phase 9" is stored in capitals.
  EXPECT_EQ(data_.rows<store::tpe>("tpe").back().lib_tpe, "PHASE 9");
  EXPECT_EQ(QApplication::focusWidget(), in(types, "nouveau"));

  // A category taken clears the page: the focus goes back to the button that started.
  QWidget* categories = page("categories");
  showPage(categories);
  clickIn(categories, "nouveau");
  enterIn(categories, "lib_cat", "clio");
  EXPECT_EQ(texts(), QStringList{"   Catégorie déja existe   "});
  EXPECT_EQ(QApplication::focusWidget(), in(categories, "nouveau"));
}

// Two cases that leave the usual cascade: names without a category, and the category STANDARD,
// which fills in brand and type by itself.
TEST_F(OlderParts, TheStandardRoadAndNamesWithoutCategory) {
  open<Art1Window>();
  // A brand and a type added on their pages carry no category: the lists do not offer them.
  clickIn(page("marques"), "nouveau");
  enterIn(page("marques"), "lib_mrq", "peugeot");
  clickIn(page("marques"), "nouveau");
  clickIn(page("types"), "nouveau");
  enterIn(page("types"), "lib_tpe", "206");
  clickIn(page("types"), "nouveau");
  EXPECT_EQ(data_.rows<store::mrq>("mrq").back().lib_mrq, "PEUGEOT");
  // The brand page writes an empty category. The parts page lists the brands of the chosen
  // category, so PEUGEOT shows up under none of those picked below.
  EXPECT_EQ(data_.rows<store::mrq>("mrq").back().lib_cat, "");
  EXPECT_EQ(data_.rows<store::tpe>("tpe").back().lib_tpe, "206");

  clickIn(parts(), "nouveau");
  enterIn(parts(), "cd_pce", "P-1");
  chooseIn(parts(), "lib_cat", "CLIO");
  EXPECT_FALSE(entries(parts(), "lib_mrq").contains("PEUGEOT"));
  chooseIn(parts(), "lib_mrq", "RENAULT");
  EXPECT_FALSE(entries(parts(), "lib_tpe").contains("206"));
  // The category is changed in the middle of an entry, with CLIO and RENAULT already chosen. No
  // stored brand or type is called STANDARD, so both names come from the window and replace the
  // earlier choice. cons_pce is passed over and stays closed, the name opens at once, and the part
  // is stored with an empty cons_pce.
  chooseIn(parts(), "lib_cat", "STANDARD");
  EXPECT_EQ(textIn(parts(), "lib_mrq"), "STANDARD");
  EXPECT_EQ(textIn(parts(), "lib_tpe"), "STANDARD");
  EXPECT_FALSE(enabledIn(parts(), "cons_pce"));
  EXPECT_TRUE(enabledIn(parts(), "lib_pce"));
  enterIn(parts(), "lib_pce", "cable");
  enterIn(parts(), "min_pce", "1");
  clickIn(parts(), "nouveau");
  const auto rows = stored();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].lib_cat, "STANDARD");
  EXPECT_EQ(rows[0].lib_mrq, "STANDARD");
  EXPECT_EQ(rows[0].lib_tpe, "STANDARD");
  EXPECT_EQ(rows[0].cons_pce, "");
}

TEST_F(OlderParts, AModificationChangesOnlyTheNameAndTheReserve) {
  // The values follow the field order of the row: reference, name, brand, type, category,
  // cons_pce, bar_pce, reserve, and a last number not checked here. The two references differ only
  // in case, so a search that ignored case could change the wrong part.
  data_.append("pce",
               store::pce{"abc", "FILTRE", "RENAULT", "PHASE 1", "CLIO", "GASOIL", "123", 2, 0});
  data_.append("pce", store::pce{"ABC", "BOUGIE", "DACIA", "LOGAN", "CLIO", "ESSENCE", "", 1, 0});
  open<Art1Window>();
  clickIn(parts(), "modifier");
  EXPECT_EQ(textIn(parts(), "modifier"), "Valider");
  clickIn(parts(), "modifier");  // nothing found yet: nothing happens
  EXPECT_TRUE(texts().isEmpty());
  EXPECT_EQ(textIn(parts(), "modifier"), "Valider");
  // "abd" is one letter away from a stored reference. It is reported as not found, and the button
  // goes back to "Modifier", so the next click starts over.
  enterIn(parts(), "cd_pce", "abd");
  EXPECT_EQ(texts(), QStringList{kNotFound});
  EXPECT_EQ(textIn(parts(), "modifier"), "Modifier");
  prompts_.forget();
  clickIn(parts(), "modifier");
  enterIn(parts(), "cd_pce", "abc");
  EXPECT_EQ(textIn(parts(), "lib_pce"), "FILTRE");
  EXPECT_EQ(textIn(parts(), "min_pce"), "2");
  // The category is shown but stays closed: here a modification reaches the name and the reserve,
  // and the checks on the stored row confirm that brand, bar_pce and cons_pce are untouched.
  EXPECT_FALSE(enabledIn(parts(), "lib_cat"));
  enterIn(parts(), "lib_pce", "Filtre a Air");
  enterIn(parts(), "min_pce", "9");
  clickIn(parts(), "modifier");
  EXPECT_TRUE(texts().isEmpty());
  const auto rows = stored();
  EXPECT_EQ(rows[0].lib_pce, "Filtre a Air");
  EXPECT_EQ(rows[0].min_pce, 9);
  EXPECT_EQ(rows[0].lib_mrq, "RENAULT");
  EXPECT_EQ(rows[0].bar_pce, "123");
  EXPECT_EQ(rows[0].cons_pce, "GASOIL");
  EXPECT_EQ(rows[1].lib_pce, "BOUGIE");  // the other case is another part
  const auto audit = data_.rows<store::esp>("esp");
  // One row for the one modification carried out. The click with nothing found and the unknown
  // reference added none.
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_TRUE(store::same(audit[0].action, QStringLiteral("M-A-J Pièces ")));
}

TEST_F(OlderParts, ADeletionAsksAndIsRefusedWhileALotBearsThePart) {
  for (const char* c : {"P-1", "P-2", "P-3"}) {
    data_.append("pce", store::pce{c, "FILTRE", "", "", "CLIO", "", "", 0, 0});
  }
  // The third value is the quantity, 0 here. An empty lot still keeps its part from being deleted,
  // so the rule is that the lot exists, not that stock is left.
  data_.append("stk", store::stk{"P-3", 1, 0, {}, {}, {}});
  open<Art1Window>();
  clickIn(parts(), "supprimer");
  clickIn(parts(), "supprimer");  // nothing found: no question
  EXPECT_TRUE(texts().isEmpty());
  enterIn(parts(), "cd_pce", "P-2");
  EXPECT_EQ(textIn(parts(), "lib_pce"), "FILTRE");
  EXPECT_FALSE(enabledIn(parts(), "lib_pce"));
  // The answer must be queued before the click, because the question is asked and answered within
  // it.
  prompts_.answer(false);
  clickIn(parts(), "supprimer");
  EXPECT_EQ(texts(), QStringList{"VOULEZ VOUS VRAIMENT SUPPRIMER CETT PIECE  ?"});
  EXPECT_EQ(prompts_.shown()[0].title, "Supprission");
  EXPECT_EQ(stored().size(), 3u);
  // Answering No keeps the part loaded, so the next click asks again without the reference being
  // typed a second time.
  prompts_.forget();
  prompts_.answer(true);
  clickIn(parts(), "supprimer");
  EXPECT_EQ(stored().size(), 2u);
  EXPECT_EQ(textIn(parts(), "supprimer"), "Supprimer");
  prompts_.forget();

  clickIn(parts(), "supprimer");
  enterIn(parts(), "cd_pce", "P-3");
  prompts_.answer(true);
  clickIn(parts(), "supprimer");
  // The order of the messages counts: the question comes first and the refusal after the Yes, so
  // the lot stops the deletion once it has been confirmed.
  EXPECT_EQ(texts(), (QStringList{"VOULEZ VOUS VRAIMENT SUPPRIMER CETT PIECE  ?",
                                  "Supprission impossible pièce active"}));
  EXPECT_EQ(prompts_.shown()[1].title, "Attention");
  EXPECT_EQ(stored().size(), 2u);
  clickIn(parts(), "annuler");
  prompts_.forget();

  // The parts left are still found.
  clickIn(parts(), "modifier");
  // P-2 was taken from between P-1 and P-3. Finding P-3 afterwards shows that the rows after the
  // gap can still be reached.
  enterIn(parts(), "cd_pce", "P-3");
  EXPECT_TRUE(texts().isEmpty());
  EXPECT_EQ(textIn(parts(), "lib_pce"), "FILTRE");
  // The deletion leaves no audit row, and neither does the modification opened just above, as it
  // was not validated.
  EXPECT_TRUE(data_.rows<store::esp>("esp").empty());
}

TEST_F(OlderParts, TheNamePages) {
  open<Art1Window>();
  QWidget* types = page("types");
  auto* oldTypes = testing_support::control<QComboBox>(types, "lib_tpem");
  // The list of old names belongs to a modification and stays hidden until "modifier" is clicked.
  EXPECT_TRUE(oldTypes->isHidden());
  clickIn(types, "nouveau");
  enterIn(types, "lib_tpe", "phase 1 ");
  // "phase 1 " matches the stored PHASE 1 in spite of its small letters and its trailing blank.
  EXPECT_EQ(texts(), QStringList{"Type déja existe"});
  EXPECT_EQ(textIn(types, "lib_tpe"), "phase 1 ");  // left for correction
  EXPECT_FALSE(enabledIn(types, "nouveau"));
  prompts_.forget();

  // The refused new name is still in its box at this point: "modifier" starts the other kind of
  // entry without "annuler" being clicked first.
  clickIn(types, "modifier");
  EXPECT_FALSE(oldTypes->isHidden());
  EXPECT_EQ(entries(types, "lib_tpem"), (QStringList{"LOGAN", "PHASE 1", "PHASE 2"}));
  EXPECT_FALSE(enabledIn(types, "modifier"));
  chooseIn(types, "lib_tpem", "PHASE 1");
  enterIn(types, "lib_tpe", "phase 3");
  // The button opens again once an old type is chosen and a new name entered; before that there
  // would be nothing to rename.
  EXPECT_TRUE(enabledIn(types, "modifier"));
  EXPECT_FALSE(enabledIn(types, "nouveau"));
  prompts_.answer(true);
  clickIn(types, "modifier");
  EXPECT_EQ(texts(), QStringList{"VOULEZ VOUS VRAIMENT MODIFIER CE TYPE  ?"});
  EXPECT_EQ(prompts_.shown()[0].title, "Modification");
  // Row 1 is PHASE 1, the name chosen in the list. Row 0, PHASE 2, must stay as it is, which shows
  // that the old name decides which row changes.
  EXPECT_EQ(data_.rows<store::tpe>("tpe")[1].lib_tpe, "PHASE 3");
  EXPECT_EQ(data_.rows<store::tpe>("tpe")[0].lib_tpe, "PHASE 2");
  prompts_.forget();

  QWidget* categories = page("categories");
  clickIn(categories, "modifier");
  // Unlike the types page, the categories page leaves "modifier" open from the start, so clicking
  // it with nothing filled in has to be harmless.
  EXPECT_TRUE(enabledIn(categories, "modifier"));
  clickIn(categories, "modifier");  // no old name, no new one: nothing
  EXPECT_TRUE(texts().isEmpty());
  chooseIn(categories, "lib_catm", "BERLINGO");
  enterIn(categories, "lib_cat", "clio");
  EXPECT_EQ(texts(), QStringList{"   Catégorie déja existe   "});
  EXPECT_EQ(textIn(categories, "modifier"), "Modifier");  // the page was cleared
  prompts_.forget();
}

TEST_F(OlderParts, ACategoryRenameReachesEveryTableInOneWrite) {
  // One part in the category to be renamed and one outside it, so a rename that went too far would
  // show in the second row.
  data_.append("pce", store::pce{"P-1", "FILTRE", "RENAULT", "PHASE 1", "CLIO", "", "", 0, 0});
  data_.append("pce", store::pce{"P-2", "FILTRE", "CITROEN", "", "BERLINGO", "", "", 0, 0});
  open<Art1Window>();
  QWidget* categories = page("categories");
  clickIn(categories, "modifier");
  chooseIn(categories, "lib_catm", "CLIO");
  enterIn(categories, "lib_cat", "clio 2");
  prompts_.answer(true);
  clickIn(categories, "modifier");
  EXPECT_EQ(texts(), QStringList{"VOULEZ VOUS VRAIMENT MODIFIER CTTE CATEGORIE  ?"});
  EXPECT_EQ(data_.rows<store::cat>("cat")[0].lib_cat, "CLIO 2");
  EXPECT_EQ(data_.rows<store::mrq>("mrq")[0].lib_cat, "CLIO 2");
  EXPECT_EQ(data_.rows<store::mrq>("mrq")[1].lib_cat, "CLIO 2");
  EXPECT_EQ(data_.rows<store::mrq>("mrq")[2].lib_cat, "BERLINGO");
  // The three types of the fixture all belong to CLIO, so the loop can expect the new name in each
  // row.
  for (const auto& t : data_.rows<store::tpe>("tpe")) EXPECT_EQ(t.lib_cat, "CLIO 2");
  EXPECT_EQ(stored()[0].lib_cat, "CLIO 2");
  EXPECT_EQ(stored()[1].lib_cat, "BERLINGO");
  // The cascaded lists follow.
  clickIn(parts(), "nouveau");
  // The window was not reopened after the rename, so the lists have to be filled from the tables
  // as they are now.
  enterIn(parts(), "cd_pce", "P-9");
  EXPECT_EQ(entries(parts(), "lib_cat"), (QStringList{"BERLINGO", "CLIO 2", "STANDARD"}));
  chooseIn(parts(), "lib_cat", "CLIO 2");
  EXPECT_EQ(entries(parts(), "lib_mrq"), (QStringList{"DACIA", "RENAULT"}));
}

TEST_F(OlderParts, APhotoIsCopiedUnderItsOwnNameOnly) {
  data_.append("pce", store::pce{"abc", "FILTRE", "", "", "CLIO", "", "", 0, 0});
  data_.append("pce", store::pce{"ABC", "BOUGIE", "", "", "CLIO", "", "", 0, 0});
  const QString folder = QDir(data_.path()).filePath("catalogue");
  // The folder is not there yet: the first photo copied has to create it.
  ASSERT_FALSE(QDir(folder).exists());
  open<Art1Window>();
  clickIn(parts(), "modifier");
  enterIn(parts(), "cd_pce", "ABC");
  EXPECT_FALSE(showsPicture());
  // The source is a PNG, while the copy is expected as a JPEG. The picture is therefore converted,
  // not just copied under another suffix, and the format check below looks at what the file
  // contains.
  prompts_.choose(picture("blue.png", Qt::blue));
  clickIn(parts(), "inserer_photo");
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_TRUE(showsPicture());
  const QString abc = QDir(folder).filePath("ABC.jpg");
  ASSERT_TRUE(QFile::exists(abc));
  EXPECT_EQ(QImageReader(abc).format(), "jpeg");
  // Kept to prove later that adding a photo for "abc" does not change a byte of the one for "ABC".
  const QByteArray abcBytes = bytesOf(abc);

  clickIn(parts(), "annuler");
  clickIn(parts(), "modifier");
  enterIn(parts(), "cd_pce", "abc");
  EXPECT_FALSE(showsPicture());  // "ABC.jpg" is not its photo
  // A file that is no picture: refused, nothing written.
  const QString text = QDir(data_.path()).filePath("note.png");
  QFile note(text);
  ASSERT_TRUE(note.open(QIODevice::WriteOnly));
  note.write("not a picture");
  // Closing writes the buffered text to disk, so that the window reads the whole file.
  note.close();
  prompts_.choose(text);
  clickIn(parts(), "inserer_photo");
  EXPECT_EQ(messages(), QStringList{"Avertissement: Copie de la photo impossible"});
  // The refused file must leave nothing behind under any name, not even an empty or partial copy.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"ABC.jpg"});
  prompts_.forget();
  prompts_.choose(picture("green.png", Qt::green));
  clickIn(parts(), "inserer_photo");
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_TRUE(showsPicture());
  // The name for "abc" is a tilde followed by the hexadecimal codes of its letters: a is 61, b is
  // 62, c is 63, giving "~616263.jpg". It differs from "ABC.jpg" by more than case, so the two
  // photos stay apart even on a file system that ignores case.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"ABC.jpg", "~616263.jpg"}));
  EXPECT_EQ(bytesOf(abc), abcBytes);  // the other part's photo is untouched
  // Cancelling the dialog empties the frame and copies nothing.
  prompts_.choose(QString());
  clickIn(parts(), "inserer_photo");
  EXPECT_FALSE(showsPicture());
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
  // A modification shows the reference's own photo.
  clickIn(parts(), "annuler");
  clickIn(parts(), "modifier");
  // The frame was emptied by the cancelled dialog. Loading the part again brings back the photo
  // from the folder, so cancelling had no effect on the stored file.
  enterIn(parts(), "cd_pce", "ABC");
  EXPECT_TRUE(showsPicture());
}

TEST_F(OlderParts, TheListOfPartsInReferenceOrder) {
  // P-2 is stored first, so finding BOUGIE, the name of P-1, in row 0 shows that the list is
  // sorted by reference.
  data_.append("pce", store::pce{"P-2", "FILTRE", "RENAULT", "PHASE 1", "", "", "", 0, 0});
  data_.append("pce", store::pce{"P-1", "BOUGIE", "DACIA", "LOGAN", "", "", "", 0, 0});
  reference::Art1ListWindow list(data_.db(), nullptr);
  testing_support::showActive(&list);
  EXPECT_EQ(list.windowTitle(), "Liste du personnel Taper Ctrl+Q pour quitter");
  auto* grid = testing_support::control<QTableView>(&list, "grille");
  ASSERT_EQ(grid->model()->rowCount(), 2);
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "PIECES");
  EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "TYPE");
  EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "BOUGIE");
  // Row 1 is P-2 and column 1 its brand; column 0 holds the name and column 2 the type.
  EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "RENAULT");
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  // Sent to the grid, not to the window, because that is where a user reading the list would have
  // the focus.
  QTest::keyClick(grid, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(list.isVisible());
}

}  // namespace
