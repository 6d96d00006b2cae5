/*
 * Exercises the credit voucher window from the choice of client to the stored and printed voucher.
 * Entry opens step by step: c1 opens the client list, a client opens the order number, and a
 * non-blank order number opens the choice of entry mode. Lines are then typed or scanned, fin
 * makes c2 available, and c2 stores. Results are checked in the widgets, in the bon and detbon
 * tables and in output_.
 */
#include "sales/bon.h"

#include <gtest/gtest.h>

#include <QComboBox>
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
using sales_tests::money;
using store::Decimal;
using testing_support::choose;
using testing_support::click;
using testing_support::control;
using testing_support::leave;
using testing_support::type;

class Bon : public sales_tests::SaleWindowTest<sales::BonWindow> {
 protected:
  Bon() { seller(); }

  // Brings the window to the point where lines can be entered. Each step opens the box the next
  // one uses, so the order matters, and a blank order would leave choix1 closed.
  void header(const char* client, const char* order) {
    click(&window_, "c1");
    choose(&window_, "nom_cln", QString::fromLatin1(client));
    typeAndLeave("bc", QString::fromLatin1(order));
  }
  // Appends rows straight to bon and detbon, without going through the window. The caller picks
  // the number, which ties the two rows together, and no lot is touched.
  void earlierVoucher(qint64 number, const char* client, const char* code, const char* price) {
    store::bon b;
    b.num_bon = number;
    // The same client type that the window writes, as the test of the empty voucher checks.
    b.tpe_cln = 1;
    b.id_cln = QString::fromLatin1(client);
    data_.append(QStringLiteral("bon"), b);
    data_.append(
        QStringLiteral("detbon"),
        store::detbon{number, QString::fromLatin1(code), {}, 1, amount(price), Decimal(0), {}});
  }
};

TEST_F(Bon, ABlankOrderNumberKeepsTheEntryClosed) {
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Bon_Crédit"));
  EXPECT_FALSE(enabled("nom_cln"));
  click(&window_, "c1");
  EXPECT_TRUE(enabled("nom_cln"));
  EXPECT_FALSE(enabled("bc"));
  choose(&window_, "nom_cln", QStringLiteral("KARIM"));
  EXPECT_TRUE(enabled("bc"));
  // Spaces alone count as no order number.
  typeAndLeave("bc", QStringLiteral("   "));
  EXPECT_FALSE(enabled("choix1"));
  typeAndLeave("bc", QStringLiteral("BC-7"));
  EXPECT_TRUE(enabled("choix1"));
  EXPECT_FALSE(enabled("nom_cln"));
  EXPECT_FALSE(enabled("bc"));
}

// Two clients share the name SAID. Choosing it takes C2, so the earlier price is 95 from voucher
// 3, although voucher 4 has a higher number. PLQ-2 has no earlier voucher for that client and
// shows 0.
TEST_F(Bon, TheFirstClientOfANameAndItsEarlierPrice) {
  earlierVoucher(3, "C2", "FLT100", "95");  // the first SAID
  earlierVoucher(4, "C3", "FLT100", "80");  // the second SAID
  header("SAID", "BC-7");
  click(&window_, "choix1");
  typeAndLeave("cd_pce", QStringLiteral("FLT100"));
  EXPECT_EQ(text("aa"), money("95"));
  EXPECT_TRUE(control<QLineEdit>(&window_, "pu")->isReadOnly());
  typeAndLeave("cd_pce", QStringLiteral("PLQ-2"));
  EXPECT_EQ(text("aa"), money("0"));
}

TEST_F(Bon, AScanInBarcodeModeOpensTheQuantity) {
  header("KARIM", "BC-7");
  click(&window_, "choix2");
  typeAndLeave("bar_pce", QStringLiteral("2222"));
  EXPECT_EQ(text("cd_pce"), QStringLiteral("PLQ-2"));
  EXPECT_TRUE(enabled("qte"));
}

TEST_F(Bon, EveryLineRemovedAfterFinStoresAnEmptyVoucher) {
  header("KARIM", "BC-7");
  auto line = [&](const char* code) {
    click(&window_, "choix1");
    typeAndLeave("cd_pce", QString::fromLatin1(code));
    typeAndLeave("qte", QStringLiteral("1"));
    typeAndLeave("rem", QStringLiteral("0"));
    click(&window_, "ajout");
  };
  line("PLQ-2");
  click(&window_, "fin");
  // c2 becomes available here, with one line entered, and must remain so to the end.
  ASSERT_TRUE(enabled("c2"));
  line("FLT100");  // the entry opens again after "FIN"
  ASSERT_TRUE(enabled("fin"));
  for (int i = 0; i < 2; ++i) {
    // Row 0 is right both times, as the second line moves up once the first is removed.
    testing_support::doubleClickRow(&window_, "grille", 0);
    // The answer has to be ready before the click that asks the question.
    prompts_.answer(true);
    click(&window_, "supp");
  }
  // With no line left fin closes, but c2 keeps the state the earlier fin gave it, so an empty
  // voucher can be stored and is still printed.
  EXPECT_FALSE(enabled("fin"));
  ASSERT_TRUE(enabled("c2"));
  click(&window_, "c2");
  const auto vouchers = rows<store::bon>("bon");
  ASSERT_EQ(vouchers.size(), 1u);
  EXPECT_EQ(vouchers[0].tpe_cln, 1);
  EXPECT_EQ(vouchers[0].id_cln, QStringLiteral("C1"));
  EXPECT_EQ(vouchers[0].bc, QStringLiteral("BC-7"));
  EXPECT_EQ(vouchers[0].mont_bon, Decimal(0));
  EXPECT_TRUE(rows<store::detbon>("detbon").empty());
  EXPECT_EQ(output_.prints().size(), 1u);
  EXPECT_FALSE(enabled("c2"));
}

TEST_F(Bon, TheKeyboardNeverReachesAutreBonOrAnnulerDuringAVoucherAndAStoreHandsItToAutreBon) {
  click(&window_, "c1");
  ASSERT_EQ(focused(), QStringLiteral("nom_cln"));
  EXPECT_FALSE(tabReachesAnyOf({"c1", "c4"}));
  choose(&window_, "nom_cln", QStringLiteral("KARIM"));
  typeAndLeave("bc", QStringLiteral("BC-7"));
  click(&window_, "choix1");
  typeAndLeave("cd_pce", QStringLiteral("PLQ-2"));
  typeAndLeave("qte", QStringLiteral("1"));
  typeAndLeave("rem", QStringLiteral("0"));
  click(&window_, "ajout");
  click(&window_, "fin");
  // The Tab walk starts from the focused widget, so its place is asserted first.
  ASSERT_EQ(focused(), QStringLiteral("c2"));
  EXPECT_FALSE(tabReachesAnyOf({"c1", "c4"}));
  click(&window_, "c2");
  ASSERT_EQ(rows<store::bon>("bon").size(), 1u);
  EXPECT_EQ(focused(), QStringLiteral("c1"));
}

TEST_F(Bon, TheLineEntryIsHeadedPieceFromTheStartWithTheBraceAndFourDigitQuantities) {
  // The headings are read before c1 is clicked, so they must be there from construction.
  auto* grid = control<QTableView>(&window_, "grille");
  QStringList headings;
  for (int c = 0; c < grid->model()->columnCount(); ++c)
    headings << grid->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headings, (QStringList{"PIECE", "QUANTITE", "PU", "Total", "REF"}));
  header("KARIM", "BC-7");
  click(&window_, "choix1");
  typeAndLeave("cd_pce", QStringLiteral("PLQ-2"));
  EXPECT_TRUE(braceBesideEarlierPrice());
  type(&window_, "qte", QStringLiteral("12345"));
  // The box takes four characters; the fifth digit is dropped while typing.
  EXPECT_EQ(text("qte"), QStringLiteral("1234"));
}

}  // namespace
