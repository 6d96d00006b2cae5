/*
 * Drives the two stock-moving windows as a user would, through clicks, choices and typed fields,
 * then reads the tables to see what was stored. Both windows share one sequence: c1 opens a move,
 * the header fields are chosen, lines are taken from the lots list into the grid, fin closes the
 * entry and c2 stores it. The shared fixture supplies the lots and the line() helper, and each
 * window's own fixture adds a header() step that must come before any line. Interdpt moves stock
 * to another depot, while Indis takes it out of the lots and records it in indis.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include "purchasing/indis.h"
#include "purchasing/interdpt.h"
#include "tests/purchasing/purchase_window_test.h"

namespace {

using purchasing_tests::kToday;
using store::Decimal;
using store::stk;
using testing_support::choose;
using testing_support::click;
using testing_support::control;
using testing_support::doubleClickRow;

Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }
const QDate kOld(2025, 12, 1);
// Expected from the line entry in Interdpt and from the storing step in Indis, so both places must
// give the same text.
const QString kShortage = QStringLiteral("Quantité indisponible au dépôt de sortie");

// MAGASIN (1) holds FLT-1 at 87.49 (5, the net of 99.99 less 12.5 %) and at 90 (3); CAMION (2)
// holds FLT-1 at 87.49 (2, gross 120). A third depot is also named MAGASIN.
template <class W>
class StockMoveTest : public purchasing_tests::PurchaseWindowTest<W> {
 protected:
  // The base class depends on W, so its members are reached through this->; a bare name would not
  // be looked up there. The three lots become rows 0, 1 and 2 of stk, an order that quantities()
  // and the tests rely on.
  StockMoveTest() {
    for (const char* name : {"KARIMI", "BENNANI"}) {
      store::emp e;
      // The identifier is just the first two letters, KA and BE, so another name added here needs
      // a different beginning to stay distinct.
      e.cin_emp = QString::fromLatin1(name).left(2);
      e.nom_emp = QString::fromLatin1(name);
      this->data_.append(QStringLiteral("emp"), e);
    }
    this->depot(3, "MAGASIN");
    this->data_.append(QStringLiteral("stk"), stk{"FLT-1", 1, 5, d("87.49"), d("99.99"), kOld});
    this->data_.append(QStringLiteral("stk"), stk{"FLT-1", 1, 3, d("90"), d("100"), kOld});
    this->data_.append(QStringLiteral("stk"), stk{"FLT-1", 2, 2, d("87.49"), d("120"), kOld});
  }
  // Takes `quantity` of the part's `lot`-th lot in the source depot.
  void line(const char* code, int lot, const char* quantity, bool byCode = true) {
    // Interdpt keeps the search mode between lines and Indis clears it, so choix1 is clicked only
    // when it is off. With byCode false the code is ignored and the caller must already have
    // filled the lots list.
    if (byCode) {
      if (!control<QRadioButton>(&this->window_, "choix1")->isChecked())
        click(&this->window_, "choix1");
      this->typeAndLeave("cd_pce", QString::fromLatin1(code));
    }
    doubleClickRow(&this->window_, "lots", lot);
    this->typeAndLeave("qte", QString::fromLatin1(quantity));
    // A refused quantity leaves ajout disabled and the line is then skipped without a failure
    // here; callers tell the two outcomes apart by lineCount() or the prompts.
    if (this->enabled("ajout")) click(&this->window_, "ajout");
  }
  int lineCount() { return control<QTableView>(&this->window_, "grille")->model()->rowCount(); }
  // Column 1 is QUANTITE, as the headings checked in StoresATransferFromTheChosenLots show.
  QVariant cell(int row, int column) {
    return control<QTableView>(&this->window_, "grille")->model()->index(row, column).data();
  }
  // Values come in stk row order: the fixture's lots keep their places and a lot created by a
  // transfer follows them.
  std::vector<qint64> quantities() {
    std::vector<qint64> q;
    // The template keyword is required because rows is a member of a dependent base; without it
    // the < would be read as a comparison.
    for (const auto& l : this->template rows<stk>("stk")) q.push_back(l.qte);
    return q;
  }
};

// Whether the window shows each label text followed by a blank and 34 dots, and the "{"
// before the code list.
void expectLabels(QWidget* window, std::initializer_list<const char*> texts) {
  QStringList shown;
  for (const QLabel* l : window->findChildren<QLabel*>()) shown << l->text();
  for (const char* t : texts) {
    // Texts are compared whole, so a missing blank or a different number of dots fails.
    EXPECT_TRUE(shown.contains(QString::fromUtf8(t) + u' ' + QString(34, u'.'))) << t;
  }
  EXPECT_TRUE(shown.contains(QStringLiteral("{")));
}

class Interdpt : public StockMoveTest<purchasing::InterdptWindow> {
 protected:
  // Follows the order in which the window opens its fields: c1, then source, destination and
  // responsible. Lines can be entered only afterwards, when choix1 has become enabled.
  void header(const char* source = "MAGASIN", const char* destination = "CAMION") {
    click(&window_, "c1");
    choose(&window_, "lib_dpt1", QString::fromLatin1(source));
    choose(&window_, "lib_dpt2", QString::fromLatin1(destination));
    choose(&window_, "nom_emp", QStringLiteral("KARIMI"));
  }
};

TEST_F(Interdpt, TheLabelsAreTheirTextsFollowedByDotsAndABraceStandsByTheCodeList) {
  open();
  expectLabels(&window_, {"Dépôt de sortie", "Dépôt d'entrée", "Résponsable", "Pièce", "Quantité",
                          "Stock", "Réferance", "Code"});
}

TEST_F(Interdpt, StoresATransferFromTheChosenLots) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Alimentation_Dépôt"));
  for (const char* name : {"lib_dpt1", "lib_dpt2", "nom_emp", "choix1", "cd_pce", "qte", "c2"})
    EXPECT_FALSE(enabled(name)) << name;
  header();
  EXPECT_FALSE(enabled("lib_dpt1"));
  EXPECT_TRUE(enabled("choix1"));
  click(&window_, "choix1");
  // Lower case finds the part here, whereas the Indis window refuses the same text.
  typeAndLeave("cd_pce", QStringLiteral("flt-1"));
  auto* lots = control<QTableView>(&window_, "lots");
  ASSERT_EQ(lots->model()->rowCount(), 2);  // the source depot's lots only
  EXPECT_FALSE(enabled("qte"));
  doubleClickRow(&window_, "lots", 0);
  typeAndLeave("qte", QStringLiteral("5"));  // the whole lot
  ASSERT_TRUE(enabled("ajout"));
  click(&window_, "ajout");
  // the search mode stays: the code box takes the next line
  EXPECT_TRUE(control<QRadioButton>(&window_, "choix1")->isChecked());
  EXPECT_TRUE(enabled("cd_pce"));
  EXPECT_TRUE(control(&window_, "cd_pce")->hasFocus());
  EXPECT_EQ(lots->model()->rowCount(), 0);
  line("FLT-1", 1, "1");
  ASSERT_EQ(lineCount(), 2);
  auto* grid = control<QTableView>(&window_, "grille")->model();
  QStringList headings;
  for (int c = 0; c < grid->columnCount(); ++c)
    headings << grid->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headings, (QStringList{"PIECE", "QUANTITE", "PU", "REF"}));

  click(&window_, "fin");
  ASSERT_TRUE(enabled("c2"));
  // Once fin is clicked, a double-click on a line brings only a message. It is forgotten
  // afterwards so that the check after c2 sees nothing but the prompts of storing.
  doubleClickRow(&window_, "grille", 0);
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("   Opération finie     ")});
  prompts_.forget();
  click(&window_, "c2");
  EXPECT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  const auto header = rows<store::alimdpt>("alimdpt");
  ASSERT_EQ(header.size(), 1u);
  EXPECT_EQ(header[0].resp, QStringLiteral("KARIMI"));
  EXPECT_EQ(header[0].id_dpt1, 1);
  EXPECT_EQ(header[0].id_dpt2, 2);
  EXPECT_EQ(rows<store::detalimdpt>("detalimdpt").size(), 2u);
  // 87.49 found again and emptied; the destination's 87.49 lot grows; a new lot at 90
  EXPECT_EQ(quantities(), (std::vector<qint64>{0, 2, 7, 1}));
  EXPECT_EQ(rows<stk>("stk")[3].pv, d("0"));
  EXPECT_EQ(rows<store::esp>("esp").back().action, QStringLiteral("Alimentation dépôt : 2"));
  // Storing empties the grid and disables c2, so a second click cannot store the same move again.
  EXPECT_FALSE(enabled("c2"));
  EXPECT_EQ(lineCount(), 0);
}

TEST_F(Interdpt, TheKeyboardNeverReachesAutreMouvementOrAnnulerDuringAMove) {
  open();
  header();
  line("FLT-1", 0, "2");
  // One window goes through both stages with the same line, so the second pass also depends on the
  // first having left that line in place.
  for (bool finished : {false, true}) {
    SCOPED_TRACE(finished ? "after FIN" : "among the lines");
    if (finished) click(&window_, "fin");
    const char* from = finished ? "c2" : "cd_pce";
    const auto round = purchasing_tests::keyboardRound(&window_, from);
    // The start must turn up again in the walk. If the walk broke off early, the two checks below
    // would pass without proving anything.
    EXPECT_TRUE(round.onward.contains(QString::fromLatin1(from))) << round.shown();  // all round
    EXPECT_FALSE(round.reaches("c1")) << round.shown();
    EXPECT_FALSE(round.reaches("c4")) << round.shown();
    EXPECT_EQ(lineCount(), 1);
  }
  ASSERT_TRUE(enabled("c2"));
  click(&window_, "c2");
  EXPECT_EQ(rows<store::detalimdpt>("detalimdpt").size(), 1u);
  EXPECT_EQ(purchasing_tests::focused(), QStringLiteral("c1"));  // for the next move
}

TEST_F(Interdpt, TheLinesOfALotAddUpAndNeverPassIt) {
  open();
  header();
  // The cases run on one window and build on each other, so their order matters. onFirstLine is
  // the quantity the grid must show after the case, with 0 meaning that there is no line yet.
  struct Case {
    int lot;
    const char* quantity;
    bool added;
    qint64 onFirstLine;
  } cases[] = {
      {0, "6", false, 0},                      // one more than the lot
      {0, "3", true, 3},  {0, "3", false, 3},  // the two together pass the lot
      {0, "2", true, 5},                       // the same lot twice: one line, the sum
      {0, "0", true, 5},                       // a quantity of 0 adds nothing
  };
  // Against a lot of 5: 6 is refused, 3 makes the line, another 3 would make 6 and is refused, 2
  // brings the line to 5, and 0 passes without a prompt and leaves it at 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quantity);
    prompts_.forget();
    line("FLT-1", c.lot, c.quantity);
    if (c.added) {
      EXPECT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
    } else {
      EXPECT_EQ(prompts_.texts(), QStringList{kShortage});
      EXPECT_FALSE(enabled("ajout"));
    }
    ASSERT_EQ(lineCount(), c.onFirstLine > 0 ? 1 : 0);
    if (c.onFirstLine > 0) {
      EXPECT_EQ(cell(0, 1).toInt(), c.onFirstLine);
    }
  }
}

TEST_F(Interdpt, XRemovesEveryLineOfThePartAndAnEmptyMoveCannotBeStored) {
  open();
  header();
  line("FLT-1", 0, "1");
  line("FLT-1", 1, "1");
  ASSERT_EQ(lineCount(), 2);  // two lots of one part: two lines
  EXPECT_TRUE(enabled("fin"));
  // Only the second line is picked, yet both go, because the removal works by part and not by lot.
  doubleClickRow(&window_, "grille", 1);
  ASSERT_TRUE(enabled("supp"));
  // The yes is set before the click so that it is ready when the click asks for confirmation.
  prompts_.answer(true);
  click(&window_, "supp");
  EXPECT_EQ(lineCount(), 0);
  EXPECT_FALSE(enabled("fin"));
  EXPECT_FALSE(enabled("c2"));
}

TEST_F(Interdpt, SourceAndDestinationAreToldApartByIdentifier) {
  open();
  click(&window_, "c1");
  auto* destination = control<QComboBox>(&window_, "lib_dpt2");
  choose(&window_, "lib_dpt1", QStringLiteral("MAGASIN"));
  destination->setFocus();
  // setCurrentIndex() does not emit activated(), the signal of a user's choice, so the test emits
  // it itself. The name at index 2 leads to depot 1, which is already the source, hence the
  // refusal.
  destination->setCurrentIndex(2);  // the second MAGASIN: the first is meant
  emit destination->activated(2);
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Choisissez un autre dépôt")});
  EXPECT_FALSE(enabled("nom_emp"));
  prompts_.forget();
  choose(&window_, "lib_dpt2", QStringLiteral("CAMION"));
  ASSERT_TRUE(enabled("nom_emp"));
  // the source changed to the destination afterwards is caught at the responsible
  choose(&window_, "lib_dpt1", QStringLiteral("CAMION"));
  choose(&window_, "nom_emp", QStringLiteral("KARIMI"));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Choisissez un autre dépôt")});
  EXPECT_FALSE(enabled("choix1"));
}

class Indis : public StockMoveTest<purchasing::IndisWindow> {
 protected:
  // This window has a single depot to choose and no responsible, so lines can start right after
  // it.
  void header() {
    click(&window_, "c1");
    choose(&window_, "lib_dpt", QStringLiteral("MAGASIN"));
  }
};

TEST_F(Indis, TheLabelsAreTheirTextsFollowedByDotsAndABraceStandsByTheCodeList) {
  open();
  expectLabels(&window_, {"Dépôt de sortie", "Pièce", "Quantité", "Stock", "Réferance", "Code"});
}

TEST_F(Indis, SetsStockAsideAndEachLineStartsWithItsSearchMode) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Indisponibles"));
  header();
  EXPECT_FALSE(enabled("lib_dpt"));
  click(&window_, "choix1");
  typeAndLeave("cd_pce", QStringLiteral("flt-1"));  // case counts here
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("   Code pièce introuvable      ")});
  prompts_.forget();
  line("FLT-1", 0, "2");
  EXPECT_FALSE(control<QRadioButton>(&window_, "choix1")->isChecked());
  EXPECT_TRUE(enabled("choix1"));
  EXPECT_FALSE(enabled("cd_pce"));
  click(&window_, "choix2");
  // The bar code leads to FLT-1 as well, which is why both lines end up in one indis row.
  typeAndLeave("bar_pce", QStringLiteral("1111"));
  // The lots list is already filled by the bar code, so line() skips its own search and the empty
  // code goes unused.
  line("", 1, "3", false);
  ASSERT_EQ(lineCount(), 2);
  click(&window_, "fin");
  click(&window_, "c2");
  EXPECT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  const auto set = rows<store::indis>("indis");
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].cd_pce, QStringLiteral("FLT-1"));
  EXPECT_EQ(set[0].id_dpt, 1);
  // 2 from the lot at 87.49 and 3 from the lot at 90: the price is not kept apart in indis.
  EXPECT_EQ(set[0].qte, 5);
  EXPECT_EQ(quantities(), (std::vector<qint64>{3, 0, 2}));
  EXPECT_EQ(rows<store::esp>("esp").back().action, QStringLiteral("Indisponible :"));
}

TEST_F(Indis, TheKeyboardNeverReachesAutreMouvementOrAnnulerDuringAnEntry) {
  open();
  header();
  line("FLT-1", 0, "2");
  click(&window_, "fin");
  const auto round = purchasing_tests::keyboardRound(&window_, "c2");
  EXPECT_FALSE(round.reaches("c1")) << round.shown();
  EXPECT_FALSE(round.reaches("c4")) << round.shown();
  EXPECT_TRUE(round.onward.contains(QStringLiteral("c2"))) << round.shown();  // all round
  EXPECT_EQ(lineCount(), 1);
}

TEST_F(Indis, ValiderChecksTheLotsAgain) {
  open();
  header();
  // 4 fits the 5 in the lot at this moment, so the line is accepted. Once the lot has dropped to
  // 3, only a new check at c2 can notice the shortage.
  line("FLT-1", 0, "4");
  click(&window_, "fin");
  // another workstation sold from the lot meanwhile
  data_.db().write([&] {
    auto lots = data_.db().open<stk>();
    stk lot = lots.at(0);
    lot.qte = 3;
    lots.replace(0, lot);
  });
  click(&window_, "c2");
  EXPECT_EQ(prompts_.texts(), QStringList{kShortage});
  EXPECT_TRUE(rows<store::indis>("indis").empty());
  // The first 3 comes from the other workstation's write; the refused move itself has taken
  // nothing, and c2 stays enabled.
  EXPECT_EQ(quantities(), (std::vector<qint64>{3, 3, 2}));
  EXPECT_TRUE(enabled("c2"));
}

}  // namespace
