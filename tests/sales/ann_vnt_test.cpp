/*
 * Drives the sale cancellation window through its widgets, then checks both the screen and the vnt
 * row left behind. The fixture stores two sales and cancels the second, so the tests have one
 * number that can be cancelled and one that must be refused. They follow the window's own order:
 * c1 opens the number list, choosing a number fills the screen, and c2 cancels the sale shown.
 * Messages are read back from prompts_.
 */
#include "sales/ann_vnt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "sales/sale_store.h"
#include "tests/sales/sale_fixture.h"
#include "tests/sales/sale_window_fixture.h"
#include "tests/support/widget_driver.h"
#include "tests/support/window_test.h"

namespace {

using sales_tests::amount;
using store::Decimal;
using testing_support::choose;
using testing_support::click;
using testing_support::control;

// window_ is constructed before the constructor body stores the two sales, so the number list has
// to be read after construction for both to appear in it.
class AnnVnt : public sales_tests::SaleShop<testing_support::WindowTest> {
 protected:
  AnnVnt() {
    // Sale 1 paid in cash, sale 2 cancelled already.
    sales::SaleEntry e;
    e.clientType = QStringLiteral("OFFICIEL");
    e.clientName = QStringLiteral("KARIM");
    e.depotName = QStringLiteral("MAGASIN");
    // 2 at 50 without discount make 100, which the payment below covers entirely in cash.
    e.lines = {{QStringLiteral("PLQ-2"), 2, Decimal(50), Decimal(0), {}}};
    e.payment.total = Decimal(100);
    e.payment.advance = Decimal(100);
    e.payment.cashAccount = QStringLiteral("CAISSE");
    // One entry is stored twice. The numbers are checked here because the tests choose sales by
    // the literal texts 1 and 2.
    EXPECT_EQ(sales::storeSale(data_.db(), e).number, 1);
    EXPECT_EQ(sales::storeSale(data_.db(), e).number, 2);
    // A false result means the cancellation went through.
    EXPECT_FALSE(sales::cancelSale(data_.db(), 2));
    testing_support::showActive(&window_);
  }
  bool enabled(const char* name) {
    return control(&window_, QString::fromLatin1(name))->isEnabled();
  }
  QString text(const char* name) {
    return control<QLineEdit>(&window_, QString::fromLatin1(name))->text();
  }
  int lineRows() { return control<QTableView>(&window_, "grille")->model()->rowCount(); }

  sales::AnnVntWindow window_;
};

TEST_F(AnnVnt, OnlyAutreFactureAndAnnulerAtOpening) {
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Annulation_Vente"));
  EXPECT_TRUE(enabled("c1"));
  EXPECT_TRUE(enabled("c4"));
  EXPECT_FALSE(enabled("c2"));
  EXPECT_FALSE(enabled("num_vnt"));
  auto* grid = control<QTableView>(&window_, "grille");
  QStringList headings;
  for (int c = 0; c < grid->model()->columnCount(); ++c)
    headings << grid->model()->headerData(c, Qt::Horizontal).toString();
  // Headings are compared character for character, so this spelling must match the grid's exactly.
  EXPECT_EQ(headings, (QStringList{"REF", "QAUNTITE", "PU", "Pièce"}));
}

TEST_F(AnnVnt, ACancelledNumberIsRefusedAndTheListStays) {
  click(&window_, "c1");
  // The cancelled sale is still offered in the list; the refusal comes only when it is chosen.
  EXPECT_EQ(control<QComboBox>(&window_, "num_vnt")->count(), 2);
  choose(&window_, "num_vnt", QStringLiteral("2"));
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Information"));
  EXPECT_EQ(prompts_.shown()[0].text,
            QStringLiteral("     Facture inexistante ou déja anuulée    "));
  // The list stays open so that another number can be chosen at once.
  EXPECT_TRUE(enabled("num_vnt"));
  EXPECT_FALSE(enabled("c2"));
}

// The lines show the part's name as the line table holds it: its first 20 characters.
TEST_F(AnnVnt, TheLinesShowThePartNameCutTo20Characters) {
  // The part is renamed after the sale was stored, so the expected text also shows that the name
  // is read from pce when the sale is displayed. It has 21 characters, and the final T is dropped.
  auto parts = data_.db().open<store::pce>();
  data_.db().write([&] {
    parts.replaceWhere(store::where(&store::pce::cd_pce, QStringLiteral("PLQ-2")),
                       [](store::pce& p) { p.lib_pce = QStringLiteral("PLAQUETTE FREIN AVANT"); });
  });
  click(&window_, "c1");
  choose(&window_, "num_vnt", QStringLiteral("1"));
  auto* model = control<QTableView>(&window_, "grille")->model();
  EXPECT_EQ(model->data(model->index(0, 3)).toString(), QStringLiteral("PLAQUETTE FREIN AVAN"));
}

TEST_F(AnnVnt, ValiderCancelsTheShownSaleAndEmptiesTheScreen) {
  click(&window_, "c1");
  choose(&window_, "num_vnt", QStringLiteral("1"));
  EXPECT_TRUE(prompts_.shown().empty());
  EXPECT_EQ(text("nom_cln"), QStringLiteral("KARIM"));
  EXPECT_EQ(lineRows(), 1);
  // The list closes while a sale is shown, so the number cannot change under c2.
  EXPECT_FALSE(enabled("num_vnt"));
  ASSERT_TRUE(enabled("c2"));
  click(&window_, "c2");
  EXPECT_TRUE(prompts_.shown().empty());
  // Cancelling keeps the vnt row and marks it.
  EXPECT_EQ(rows<store::vnt>("vnt")[0].ann, QStringLiteral("OUI"));
  EXPECT_EQ(text("nom_cln"), QString());
  EXPECT_EQ(text("date_vnt"), QString());
  EXPECT_EQ(lineRows(), 0);
  EXPECT_FALSE(enabled("num_vnt"));
  EXPECT_FALSE(enabled("c2"));
  // Chosen again, it is refused.
  click(&window_, "c1");
  choose(&window_, "num_vnt", QStringLiteral("1"));
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].text, sales::kNoOpenSale);
}

TEST_F(AnnVnt, TheKeyboardNeverReachesAutreFactureOrAnnulerWhileASaleIsShown) {
  using sales_tests::keyboardReachesAnyOf;
  click(&window_, "c1");
  EXPECT_FALSE(keyboardReachesAnyOf({"c1", "c4"}));
  choose(&window_, "num_vnt", QStringLiteral("1"));
  // The keyboard walk that follows must start with a sale shown and the focus on c2.
  ASSERT_EQ(QApplication::focusWidget(), control(&window_, "c2"));
  EXPECT_FALSE(keyboardReachesAnyOf({"c1", "c4"}));
  // Walking the focus round must leave the shown sale as it was.
  EXPECT_EQ(text("nom_cln"), QStringLiteral("KARIM"));
  EXPECT_EQ(lineRows(), 1);
  click(&window_, "c2");
  EXPECT_EQ(QApplication::focusWidget(), control(&window_, "c1"));
  EXPECT_TRUE(keyboardReachesAnyOf({"c4"}));
}

}  // namespace
