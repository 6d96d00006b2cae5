// A whole purchase from the keyboard alone, its lines scanned as a scanner sends them (the
// code, then Enter): at every step the focus is where the next key must go, and no Tab or
// Backtab reaches "Autre Facture" or "Annuler" while the purchase is under way.

#include <gtest/gtest.h>

#include "purchasing/ach.h"
#include "tests/app/keyboard.h"
#include "tests/purchasing/purchase_fixture.h"

namespace {

using keyboard::Keys;

// A whole purchase from the keyboard, its lines scanned: the code, then Enter.
class PurchaseWalk : public purchasing_tests::PurchaseShop<testing_support::WindowTest> {};

TEST_F(PurchaseWalk, AWholePurchaseIsEnteredAndStoredFromTheKeyboard) {
  purchasing::AchWindow window;
  Keys keys(&window);
  keys.expectFocus("c1");
  keys.press(Qt::Key_Return);  // "Autre Facture"
  keys.expectFocus("tpe");
  keys.neverOnAClearingButton();
  keys.enter(QStringLiteral("↓"));  // FACTURE
  keys.expectFocus("nom_frn");
  keys.enter(QStringLiteral("↓"));  // ALPHA
  keys.expectFocus("numf");
  keys.enter(QStringLiteral("4711"));
  keys.expectFocus("datef");
  keys.enter(QStringLiteral("01032026"));
  keys.expectFocus("lib_dpt");
  keys.enter(QStringLiteral("↓"));  // MAGASIN
  keys.expectFocus("choix1");       // the entry mode comes first: by code ...
  keys.neverOnAClearingButton();
  keys.press(Qt::Key_Down);  // ... or by barcode, as the scanner is used

  // Two lines scanned, the second part twice.
  const struct {
    const char* barcode;
    const char* price;
    const char* quantity;
  } scans[] = {{"1111", "100", "2"}, {"2222", "55,5", "1"}, {"2222", "55,5", "3"}};
  for (const auto& scan : scans) {
    keys.expectFocus("choix2");
    keys.press(Qt::Key_Space);
    keys.expectFocus("bar_pce");
    keys.enter(QString::fromLatin1(scan.barcode));
    keys.expectFocus("pu");
    keys.enter(QString::fromLatin1(scan.price));
    keys.expectFocus("qte");
    keys.enter(QString::fromLatin1(scan.quantity));
    keys.expectFocus("rem");
    keys.enter(QStringLiteral("0"));
    keys.expectFocus("ajout");
    keys.neverOnAClearingButton();
    keys.press(Qt::Key_Return);  // ">>"
  }
  keys.expectFocus("choix2");
  keys.press(Qt::Key_Tab);
  keys.expectFocus("fin");
  keys.press(Qt::Key_Return);
  keys.expectFocus("frs_acht");
  keys.enter(QStringLiteral("20"));
  keys.expectFocus("av_acht");
  keys.neverOnAClearingButton();
  keys.enter(QStringLiteral("100"));
  keys.expectFocus("lib_cpt");
  keys.press(Qt::Key_Return);  // the cash account offered
  keys.expectFocus("mont_chfrn");
  keys.enter(QStringLiteral("0"));
  keys.expectFocus("c2");
  keys.press(Qt::Key_Return);  // "Valider"
  EXPECT_TRUE(prompts_.texts().isEmpty()) << prompts_.texts().join('|').toStdString();
  keys.expectFocus("c1");

  const auto purchases = data_.rows<store::acht>(QStringLiteral("acht"));
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases[0].numf, 4711);
  EXPECT_EQ(purchases[0].datef, QDate(2026, 3, 1));
  EXPECT_EQ(purchases[0].mont_acht, store::Decimal(442));  // 200 + 4 × 55,50 + 20
  EXPECT_EQ(purchases[0].av_acht, store::Decimal(100));
  const auto lines = data_.rows<store::detacht>(QStringLiteral("detacht"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].qte, 4);
  EXPECT_EQ(lines[1].pu, store::Decimal::fromUnits(5550, 2));
  const auto credits = data_.rows<store::crdfrn>(QStringLiteral("crdfrn"));
  ASSERT_EQ(credits.size(), 1u);
  EXPECT_EQ(credits[0].mont, store::Decimal(342));
}

}  // namespace
