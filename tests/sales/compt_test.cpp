/*
 * Tests the counter voucher window, where code and barcode boxes open together and the price can
 * be typed. A line goes from code to price to quantity to discount, then ajout puts it in the
 * grid; fin and c2 finish and store the voucher. Most tests turn on one part, CRT-5, with 5 in
 * stock and a proposed price of 125, so that quantities at different prices compete for the same
 * 5. Several tests drive the window by keys alone, since focus and selection decide what a scan
 * does.
 */
#include "sales/compt.h"

#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "reports/output.h"
#include "shell/current_user.h"
#include "tests/sales/sale_window_fixture.h"
#include "tests/support/widget_driver.h"
#include "tests/support/window_test.h"

namespace {

using sales_tests::amount;
using sales_tests::kToday;
using sales_tests::money;
using store::Decimal;
using testing_support::click;
using testing_support::control;
using testing_support::leave;
using testing_support::type;

// Adds the part CRT-5, scanned as 5555, to the shop before each test.
class Compt : public sales_tests::SaleWindowTest<sales::ComptWindow> {
 protected:
  Compt() {
    seller();
    part("CRT-5", "CARTER", "FIAT", "UNO", "S", "5555");
    lot("CRT-5", 1, 5, "90", "100", kToday.addDays(-2));  // proposed at 125
  }

  // Enters one whole line. The window must already be open for entry through c1. The discount box
  // is left empty, which is accepted as no discount. Nothing here checks that the line was taken,
  // so callers look at the row count or the totals.
  void line(const char* code, const char* price, const char* quantity) {
    typeAndLeave("cd_pce", QString::fromLatin1(code));
    typeAndLeave("pu", QString::fromLatin1(price));
    typeAndLeave("qte", QString::fromLatin1(quantity));
    leave(&window_, "rem");
    click(&window_, "ajout");
  }
};

TEST_F(Compt, ATypedPriceReplacesTheProposedOneAndZeroKeepsTheQuantityClosed) {
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Comptoire"));
  EXPECT_FALSE(enabled("cd_pce"));
  click(&window_, "c1");
  EXPECT_TRUE(enabled("cd_pce"));
  EXPECT_TRUE(enabled("bar_pce"));
  // The entry mode button exists but stays hidden, because both boxes are open at once.
  EXPECT_FALSE(control(&window_, "choix1")->isVisible());
  // The code is found even when typed in lower case.
  typeAndLeave("cd_pce", QStringLiteral("crt-5"));
  EXPECT_EQ(text("pu"), money("125"));
  EXPECT_TRUE(enabled("pu"));
  EXPECT_FALSE(enabled("qte"));
  // A price of 0 is not enough to move on; only a price above 0 opens the quantity.
  typeAndLeave("pu", QStringLiteral("0"));
  EXPECT_FALSE(enabled("qte"));
  typeAndLeave("pu", QStringLiteral("110"));
  EXPECT_TRUE(enabled("qte"));
  typeAndLeave("qte", QStringLiteral("2"));
  leave(&window_, "rem");  // left empty: not tested
  ASSERT_TRUE(enabled("ajout"));
  click(&window_, "ajout");
  EXPECT_TRUE(enabled("cd_pce"));
  click(&window_, "fin");
  EXPECT_TRUE(enabled("fact"));
  ASSERT_TRUE(enabled("c2"));
  click(&window_, "c2");
  const auto lines = rows<store::detbon>("detbon");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].pu, Decimal(110));
  // 2 at the typed price of 110 make 220; at the proposed 125 the total would have been 250.
  EXPECT_EQ(rows<store::bon>("bon")[0].mont_bon, Decimal(220));
  EXPECT_EQ(rows<store::bon>("bon")[0].tpe_cln, 2);
  EXPECT_EQ(output_.prints().size(), 1u);
}

TEST_F(Compt, PricesAndQuantitiesBeyondTheLinesWidthAreRefusedAtTheirBox) {
  click(&window_, "c1");
  typeAndLeave("cd_pce", QStringLiteral("CRT-5"));
  type(&window_, "pu", QStringLiteral("1234567890"));
  // Nine characters fit, so the tenth digit is dropped.
  EXPECT_EQ(text("pu"), QStringLiteral("123456789"));
  typeAndLeave("pu", QStringLiteral("110"));
  type(&window_, "qte", QStringLiteral("12345"));
  EXPECT_EQ(text("qte"), QStringLiteral("1234"));
}

TEST_F(Compt, AScanFillsTheCodeAndLeavingItOpensThePrice) {
  click(&window_, "c1");
  typeAndLeave("bar_pce", QStringLiteral("5555"));
  EXPECT_EQ(text("cd_pce"), QStringLiteral("CRT-5"));
  EXPECT_EQ(text("pu"), money("125"));
  // The scan fills code and price but opens neither the price nor the quantity. Leaving the code
  // box is the step that does.
  EXPECT_FALSE(enabled("pu"));
  EXPECT_FALSE(enabled("qte"));
  leave(&window_, "cd_pce");
  EXPECT_TRUE(enabled("pu"));
}

// The barcode of the last line stays in its box after ">>": Tab through it takes nothing,
// the same code scanned again (typed over it) does.
TEST_F(Compt, TheBarcodeKeptAfterAddIsNotTakenAgainByATab) {
  click(&window_, "c1");
  typeAndLeave("bar_pce", QStringLiteral("5555"));
  // The line is added with the code typed by hand, which leaves 5555 untouched in the barcode box.
  line("CRT-5", "125", "1");
  ASSERT_EQ(lineRows(), 1);
  ASSERT_EQ(text("bar_pce"), QStringLiteral("5555"));
  leave(&window_, "bar_pce");
  // Empty boxes show that leaving an unedited barcode looks nothing up.
  EXPECT_EQ(text("cd_pce"), QString());
  EXPECT_EQ(text("lib_pce"), QString());
  // Typing the same digits again counts as an edit, so this time the part is taken.
  typeAndLeave("bar_pce", QStringLiteral("5555"));
  EXPECT_EQ(text("cd_pce"), QStringLiteral("CRT-5"));
}

// "add" puts the focus back in the barcode box with the kept barcode selected: the next scan
// (the code typed, then Enter) replaces it rather than running on after it.
TEST_F(Compt, AScanAfterAddReplacesTheKeptBarcode) {
  // A second part with its own barcode tells a replaced text from a kept one.
  part("PLQ-7", "PLAQUETTE", "FIAT", "UNO", "S", "7777");
  lot("PLQ-7", 1, 5, "10", "12", kToday.addDays(-2));
  click(&window_, "c1");
  typeAndLeave("bar_pce", QStringLiteral("5555"));
  line("CRT-5", "125", "1");
  ASSERT_EQ(text("bar_pce"), QStringLiteral("5555"));
  click(&window_, "add");
  QWidget* box = QApplication::focusWidget();
  ASSERT_EQ(box, control<QLineEdit>(&window_, "bar_pce"));
  // The keys go to the box as it stands, without clearing it first. If the kept text were not
  // selected, the box would read 55557777.
  QTest::keyClicks(box, QStringLiteral("7777"));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(text("bar_pce"), QStringLiteral("7777"));
  EXPECT_EQ(text("cd_pce"), QStringLiteral("PLQ-7"));
}

TEST_F(Compt, OnePriceOneLineTwoPricesTwoLinesCheckedTogether) {
  click(&window_, "c1");
  line("CRT-5", "110", "2");
  line("CRT-5", "110", "3");
  // The same part at the same price replaces its line: the quantity becomes 3, not 2 + 3.
  ASSERT_EQ(lineRows(), 1);
  EXPECT_EQ(control<QTableView>(&window_, "grille")->model()->index(0, 1).data().toInt(), 3);
  // At another price: a second line, and the depot's 5 are shared with the first line's 3.
  typeAndLeave("cd_pce", QStringLiteral("CRT-5"));
  typeAndLeave("pu", QStringLiteral("120"));
  // 3 here and 3 on the first line make 6, above the 5 in stock. The refusal comes on leaving the
  // box, and 2 then fits exactly.
  typeAndLeave("qte", QStringLiteral("3"));
  EXPECT_EQ(prompts_.texts(),
            QStringList{QStringLiteral("Quantité indisponible au dépôt de vente")});
  typeAndLeave("qte", QStringLiteral("2"));
  leave(&window_, "rem");
  click(&window_, "ajout");
  EXPECT_EQ(lineRows(), 2);
}

TEST_F(Compt, AfterXTheBarcodeBoxStaysOffAndAnnulerUnticksTheInvoiceRequest) {
  click(&window_, "c1");
  line("CRT-5", "125", "1");
  EXPECT_TRUE(enabled("bar_pce"));
  testing_support::doubleClickRow(&window_, "grille", 0);
  prompts_.answer(true);
  click(&window_, "supp");
  // Removing a line closes the barcode box, and adding another line by code does not open it
  // again.
  EXPECT_FALSE(enabled("bar_pce"));
  EXPECT_TRUE(enabled("cd_pce"));
  line("CRT-5", "125", "1");
  EXPECT_FALSE(enabled("bar_pce"));
  click(&window_, "fin");
  // Ticked only so that c4 has something to undo.
  control<QCheckBox>(&window_, "fact")->setChecked(true);
  click(&window_, "c4");
  EXPECT_FALSE(control<QCheckBox>(&window_, "fact")->isChecked());
  EXPECT_FALSE(enabled("c2"));
}

// A line to remove is reached by Tab and picked with the arrows and Enter, as with the mouse.
TEST_F(Compt, ALineToRemoveIsPickedByKeysAlone) {
  click(&window_, "c1");
  line("CRT-5", "125", "1");
  line("CRT-5", "110", "2");
  ASSERT_EQ(lineRows(), 2);
  auto* grid = control<QTableView>(&window_, "grille");
  EXPECT_TRUE(testing_support::focusRound(true, 30).contains(QStringLiteral("grille")))
      << "the lines are in the Tab cycle";
  grid->setFocus(Qt::TabFocusReason);
  // Starting on row 0 makes Down land on row 1. The two lines differ in quantity, 1 and 2, which
  // shows which one Enter picked.
  grid->setCurrentIndex(grid->model()->index(0, 0));
  QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Return);
  ASSERT_TRUE(enabled("supp"));
  // Picking a line moves the focus to supp, so the Enter below presses it.
  EXPECT_EQ(QApplication::focusWidget(), control(&window_, "supp"));
  EXPECT_EQ(control<QLineEdit>(&window_, "qte")->text(), QStringLiteral("2"))
      << "the second line is the one picked";
  prompts_.answer(true);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // X, confirmed
  EXPECT_LT(lineRows(), 2);
}

TEST_F(Compt, TheKeyboardNeverReachesNouveauOrAnnulerDuringAVoucherAndAStoreHandsItToNouveau) {
  click(&window_, "c1");
  line("CRT-5", "125", "1");
  // Both entry boxes are tried as starting points, since either can hold the focus between two
  // lines.
  for (const char* box : {"cd_pce", "bar_pce"}) {
    control(&window_, box)->setFocus();
    EXPECT_FALSE(tabReachesAnyOf({"c1", "c4"})) << "from " << box;
  }
  click(&window_, "fin");
  ASSERT_EQ(focused(), QStringLiteral("c2"));
  EXPECT_FALSE(tabReachesAnyOf({"c1", "c4"}));
  click(&window_, "c2");
  ASSERT_EQ(rows<store::bon>("bon").size(), 1u);
  EXPECT_EQ(focused(), QStringLiteral("c1"));
  // Idle again: the keyboard reaches "Nouveau" and "Annuler".
  EXPECT_TRUE(tabReachesAnyOf({"c4"}));
}

// The stock check made on leaving the quantity depends on the price, because the price decides
// whether a line is replaced or added. Changing the price afterwards makes that check stale, so
// ajout has to repeat it.
TEST_F(Compt, APriceTypedAgainAfterTheQuantityIsCheckedAgainAtAdd) {
  click(&window_, "c1");
  line("CRT-5", "110", "3");
  // 3 more at 110 replace the line and fit the depot's 5; at 120 they would be a second line.
  typeAndLeave("cd_pce", QStringLiteral("CRT-5"));
  typeAndLeave("pu", QStringLiteral("110"));
  typeAndLeave("qte", QStringLiteral("3"));
  leave(&window_, "rem");
  ASSERT_TRUE(enabled("ajout"));
  // Typed again and ">>" clicked straight from the price box.
  type(&window_, "pu", QStringLiteral("120"));
  click(&window_, "ajout");
  EXPECT_EQ(prompts_.texts(),
            QStringList{QStringLiteral("Quantité indisponible au dépôt de vente")});
  EXPECT_EQ(focused(), QStringLiteral("qte"));
  type(&window_, "pu", QStringLiteral("0"));
  click(&window_, "ajout");
  EXPECT_EQ(prompts_.texts().last(), QStringLiteral("Tapez un prix unitaire supérieur à 0."));
  ASSERT_EQ(lineRows(), 1);
  // Neither refused attempt changed the line already there.
  EXPECT_EQ(control<QTableView>(&window_, "grille")->model()->index(0, 1).data().toInt(), 3);
  // Counted before the last attempt, to prove that an accepted line raises no further message.
  const auto shown = prompts_.texts().size();
  type(&window_, "pu", QStringLiteral("110"));
  click(&window_, "ajout");
  EXPECT_EQ(prompts_.texts().size(), shown);
  EXPECT_EQ(lineRows(), 1);
  // Back at 110 the line is replaced by an equal one: 3 at 110 make 330, not 660.
  EXPECT_EQ(text("mont_bon"), money("330"));
}

TEST_F(Compt, ItsLabelsAreDottedAndItShowsNoEarlierPrice) {
  click(&window_, "c1");
  const QStringList shown = labels();
  // The names hold accents, so they are decoded as UTF-8 before the dots are appended.
  for (const char* l : {"Pièce", "PU", "Quantité", "Remise", "Total", "Réf", "Barre"}) {
    EXPECT_TRUE(shown.contains(QString::fromUtf8(l) + QStringLiteral(" ........")))
        << l << " in " << shown.join('|').toStdString();
  }
  EXPECT_TRUE(shown.contains(QStringLiteral("DHS")));
  EXPECT_TRUE(shown.contains(QStringLiteral("%")));
  // The brace and the earlier price belong to the credit voucher's screen and must not show here.
  EXPECT_FALSE(shown.contains(QStringLiteral("{")));
  EXPECT_FALSE(control(&window_, "aa")->isVisible());
}

}  // namespace
