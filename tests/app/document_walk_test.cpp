// A sale and a purchase entered twice in a row from the keyboard alone, the focus checked
// before every key: the same keys take the same way the second time. After the payment is
// complete the clerk goes back to the fees and lowers them: the cash already typed no longer
// fits the smaller total and is emptied to be typed again, and the document is stored with
// the new fees, without "Annuler".

#include <gtest/gtest.h>

#include <QString>

#include "purchasing/ach.h"
#include "reports/output.h"
#include "sales/vnt.h"
#include "tests/app/keyboard.h"
#include "tests/purchasing/purchase_fixture.h"
#include "tests/sales/sale_fixture.h"
#include "tests/support/window_test.h"

namespace {

using keyboard::Keys;
using store::Decimal;

// Shift+Tab until the focus is in the box, back along the chain.
void backTo(Keys& keys, const char* box) {
  for (int i = 0; i < 12 && keys.focused() && keys.focused()->objectName() != box; ++i)
    keys.press(Qt::Key_Backtab, Qt::ShiftModifier);
  keys.expectFocus(box);
}

// From "FIN": the fees, the whole total in cash on the account shown, then back to the fees,
// lowered: the cash no longer fits the smaller total, is found emptied and typed again, and
// "Valider" stores the document with nothing said. The boxes are named by `fees` and `cash`.
void payThenLowerTheFees(Keys& keys, const char* fees, const char* cash, const char* firstFees,
                         const char* firstCash, const char* lowerFees, const char* lowerCash) {
  keys.expectFocus("fin");
  keys.press(Qt::Key_Return);
  keys.expectFocus(fees);
  keys.enter(QString::fromUtf8(firstFees));
  keys.expectFocus(cash);
  keys.enter(QString::fromUtf8(firstCash));  // the whole total in cash
  keys.expectFocus("lib_cpt");
  keys.press(Qt::Key_Return);
  keys.expectFocus("c2");
  keys.neverOnAClearingButton();

  backTo(keys, fees);
  keys.enter(QString::fromUtf8(lowerFees));
  keys.expectFocus(cash);
  EXPECT_TRUE(keys.control(cash)->property("text").toString().isEmpty());
  keys.enter(QString::fromUtf8(lowerCash));
  keys.expectFocus("lib_cpt");
  keys.press(Qt::Key_Return);
  keys.expectFocus("c2");
  keys.press(Qt::Key_Return);  // "Valider"
}

class SaleWalks : public sales_tests::SaleShop<testing_support::WindowTest> {
 protected:
  SaleWalks() { reports::setOutput(&output_); }
  ~SaleWalks() override { reports::setOutput(nullptr); }
  reports::PdfOutput output_;
};

TEST_F(SaleWalks, TwoSalesByKeysAloneTheFeesLoweredAfterThePayment) {
  sales::VntDirectWindow window;
  Keys keys(&window);
  for (int sale = 1; sale <= 2; ++sale) {
    SCOPED_TRACE(sale);
    keys.expectFocus("c1");
    keys.press(Qt::Key_Return);  // "Autre Facture"
    keys.expectFocus("type");
    keys.enter(QStringLiteral("↓"));  // OFFICIEL
    keys.expectFocus("nom_cln");
    keys.neverOnAClearingButton();
    keys.enter(QStringLiteral("↓"));  // KARIM
    keys.expectFocus("lib_dpt");
    keys.enter(QStringLiteral("↓"));  // MAGASIN
    keys.expectFocus("choix1");
    keys.press(Qt::Key_Down);
    keys.expectFocus("choix2");
    keys.press(Qt::Key_Space);
    keys.expectFocus("bar_pce");
    keys.enter(QStringLiteral("1111"));  // FLT100, proposed at 115
    keys.expectFocus("qte");
    keys.enter(QStringLiteral("1"));
    keys.expectFocus("rem");
    keys.enter(QStringLiteral("0"));
    keys.expectFocus("ajout");
    keys.press(Qt::Key_Return);
    keys.expectFocus("cd_pce");  // open for the next part
    keys.press(Qt::Key_Tab);
    // A cash of 125 no longer fits a total of 120.
    payThenLowerTheFees(keys, "frs_vnt", "av_vnt", "10", "125", "5", "120");
    EXPECT_TRUE(prompts_.texts().isEmpty()) << prompts_.texts().join('|').toStdString();

    const auto sales = data_.rows<store::vnt>(QStringLiteral("vnt"));
    ASSERT_EQ(sales.size(), static_cast<std::size_t>(sale));
    EXPECT_EQ(sales.back().frs_vnt, Decimal(5));
    EXPECT_EQ(sales.back().mont_vnt, Decimal(120));
    EXPECT_EQ(sales.back().av_vnt, Decimal(120));
    EXPECT_EQ(data_.rows<store::crdcln>(QStringLiteral("crdcln")).size(), 0u);  // no rest
  }
  EXPECT_EQ(output_.prints().size(), 2u);  // each invoice printed
}

class PurchaseWalks : public purchasing_tests::PurchaseShop<testing_support::WindowTest> {};

TEST_F(PurchaseWalks, TwoPurchasesByKeysAloneTheFeesLoweredAfterThePayment) {
  purchasing::AchWindow window;
  Keys keys(&window);
  for (int purchase = 1; purchase <= 2; ++purchase) {
    SCOPED_TRACE(purchase);
    keys.expectFocus("c1");
    keys.press(Qt::Key_Return);  // "Autre Facture"
    keys.expectFocus("tpe");
    keys.enter(QStringLiteral("↓"));  // FACTURE
    keys.expectFocus("nom_frn");
    keys.enter(QStringLiteral("↓"));  // ALPHA
    keys.expectFocus("numf");
    keys.enter(QString::number(4710 + purchase));
    keys.expectFocus("datef");
    keys.enter(QStringLiteral("01032026"));
    keys.expectFocus("lib_dpt");
    keys.enter(QStringLiteral("↓"));  // MAGASIN
    keys.expectFocus("choix1");
    keys.press(Qt::Key_Down);
    keys.expectFocus("choix2");
    keys.press(Qt::Key_Space);
    keys.expectFocus("bar_pce");
    keys.enter(QStringLiteral("1111"));
    keys.expectFocus("pu");
    keys.enter(QStringLiteral("100"));
    keys.expectFocus("qte");
    keys.enter(QStringLiteral("2"));
    keys.expectFocus("rem");
    keys.enter(QStringLiteral("0"));
    keys.expectFocus("ajout");
    keys.press(Qt::Key_Return);
    keys.expectFocus("choix2");
    keys.press(Qt::Key_Tab);
    payThenLowerTheFees(keys, "frs_acht", "av_acht", "20", "220", "10", "210");
    EXPECT_TRUE(prompts_.texts().isEmpty()) << prompts_.texts().join('|').toStdString();

    const auto purchases = data_.rows<store::acht>(QStringLiteral("acht"));
    ASSERT_EQ(purchases.size(), static_cast<std::size_t>(purchase));
    EXPECT_EQ(purchases.back().numf, 4710 + purchase);
    EXPECT_EQ(purchases.back().frs_acht, Decimal(10));
    EXPECT_EQ(purchases.back().mont_acht, Decimal(210));
    EXPECT_EQ(purchases.back().av_acht, Decimal(210));
  }
}

}  // namespace
