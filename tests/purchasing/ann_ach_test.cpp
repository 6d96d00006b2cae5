/*
 * Drives the cancellation window as a user would, against a database that holds one cancelled
 * purchase and one live one. The button c1 opens the number list, choosing a number fills the
 * fields and the grid, and c2 carries out the cancellation. Each test then reads the prompts, the
 * widgets and the stored rows, so a refusal has to show on screen and also leave the purchase row
 * unmarked.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "purchasing/ann_ach.h"
#include "purchasing/purchase_cancellation.h"
#include "purchasing/purchase_store.h"
#include "tests/purchasing/purchase_window_test.h"
#include "tests/support/widget_driver.h"

namespace {

using purchasing_tests::kToday;
using store::Decimal;
using testing_support::choose;
using testing_support::click;
using testing_support::control;

// Purchases 1 (cancelled) and 2 from ALPHA: 3 FLT-1 at 100 less 10 % and 2 PLQ-2 at 50, fees
// 30, total 400, advance 150, cheque 200 (CH-778), rest 50.
class AnnAch : public purchasing_tests::PurchaseWindowTest<purchasing::AnnAchWindow> {
 protected:
  // Purchase 1 is cancelled through the library, not the window, so the tests start with a refused
  // number at hand. A false result means the cancellation went through.
  AnnAch() {
    for (int i = 0; i < 2; ++i) storeOne();
    EXPECT_FALSE(purchasing::cancelPurchase(data_.db(), 1));
  }
  void storeOne() {
    purchasing::PurchaseEntry e = purchaseEntry();
    // The first line is worth 3 x 100 less 10 % = 270 and the second 2 x 50 = 100; with the fees
    // of 30 that makes the 400 set as the total.
    e.lines = {{QStringLiteral("FLT-1"), 3, Decimal(100), Decimal(10)},
               {QStringLiteral("PLQ-2"), 2, Decimal(50), Decimal(0)}};
    e.fees = Decimal(30);
    e.payment.total = Decimal(400);
    e.payment.advance = Decimal(150);
    e.payment.cheque = Decimal(200);
    storeEntry(e);
  }
};

TEST_F(AnnAch, CancelsTheChosenPurchase) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Annulation_Achat"));
  EXPECT_FALSE(enabled("num_acht"));
  EXPECT_FALSE(enabled("c2"));
  click(&window_, "c1");
  ASSERT_TRUE(enabled("num_acht"));
  EXPECT_EQ(control<QComboBox>(&window_, "num_acht")->count(), 2);  // the cancelled one too

  // A refused number leaves the fields empty and the list enabled, so another purchase can be
  // chosen without pressing c1 again.
  choose(&window_, "num_acht", QStringLiteral("1"));
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Information"));
  EXPECT_EQ(prompts_.shown()[0].text,
            QStringLiteral("     Facture inexistante ou déja anuulée    "));
  EXPECT_TRUE(enabled("num_acht"));
  EXPECT_EQ(text("mont_acht"), QString());

  prompts_.forget();
  choose(&window_, "num_acht", QStringLiteral("2"));
  EXPECT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  EXPECT_EQ(text("date_acht"), QStringLiteral("10/03/2026"));
  EXPECT_EQ(text("nom_frn"), QStringLiteral("ALPHA"));
  EXPECT_EQ(text("mont_acht"), shownMoney(400));
  EXPECT_EQ(text("av_acht"), shownMoney(150));
  EXPECT_EQ(text("mont_chfrn"), shownMoney(200));
  EXPECT_EQ(text("num_chfrn"), QStringLiteral("CH-778"));
  EXPECT_EQ(text("dtdb_chfrn"), QStringLiteral("30/03/2026"));
  EXPECT_EQ(text("reste"), shownMoney(50));
  auto* model = control<QTableView>(&window_, "grille")->model();
  ASSERT_EQ(model->rowCount(), 2);
  QStringList headings;
  for (int c = 0; c < model->columnCount(); ++c)
    headings << model->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headings, (QStringList{"REF", "QAUNTITE", "PU", "Pièce"}));
  EXPECT_EQ(model->index(0, 3).data().toString(), QStringLiteral("FILTRE"));
  // An accepted choice locks the number, so what c2 cancels stays the purchase on screen.
  EXPECT_FALSE(enabled("num_acht"));
  ASSERT_TRUE(enabled("c2"));

  click(&window_, "c2");
  EXPECT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  // Rows come back in storing order: index 1 is purchase 2, index 0 the one cancelled by the
  // fixture.
  EXPECT_EQ(rows<store::acht>("acht")[1].ann, QStringLiteral("OUI"));
  EXPECT_EQ(rows<store::esp>("esp").back().action,
            QStringLiteral("Annulation facture d'achat : 2"));
  EXPECT_FALSE(enabled("c2"));
  EXPECT_EQ(text("mont_acht"), QString());
  // This reads the model pointer taken before the cancellation, so the window must empty that same
  // model; swapping in a new one and deleting the old would leave the pointer dangling.
  EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(AnnAch, TheKeyboardNeverReachesAutreFactureOrAnnulerBeforeTheCancellation) {
  open();
  click(&window_, "c1");
  choose(&window_, "num_acht", QStringLiteral("2"));
  ASSERT_EQ(purchasing_tests::focused(), QStringLiteral("c2"));
  const auto round = purchasing_tests::keyboardRound(&window_, "c2");
  EXPECT_FALSE(round.reaches("c1")) << round.shown();
  EXPECT_FALSE(round.reaches("c4")) << round.shown();
  // "Annuler" follows "Valider" and "Autre Facture" comes before it: both passed over.
  EXPECT_EQ(round.onward.first(), QStringLiteral("grille")) << round.shown();
  EXPECT_EQ(round.back.first(), QStringLiteral("grille")) << round.shown();
  EXPECT_EQ(text("mont_acht"), shownMoney(400));
  // Going round by keyboard must not have triggered the cancellation: the mark is still empty
  // until the click below.
  EXPECT_TRUE(rows<store::acht>("acht")[1].ann.isEmpty());

  click(&window_, "c2");
  EXPECT_EQ(rows<store::acht>("acht")[1].ann, QStringLiteral("OUI"));
  EXPECT_EQ(purchasing_tests::focused(), QStringLiteral("c1"));  // for the next purchase
}

TEST_F(AnnAch, APurchaseWhosePartsMovedIsShownButCannotBeCancelled) {
  data_.db().write([&] {
    // Cutting one lot to 1, below the 3 and 2 bought, is enough to make the whole purchase count
    // as moved.
    auto lots = data_.db().open<store::stk>(QStringLiteral("stk"));
    store::stk lot = lots.at(1);
    lot.qte = 1;
    lots.replace(1, lot);
  });
  open();
  click(&window_, "c1");
  choose(&window_, "num_acht", QStringLiteral("2"));
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Avertissement"));
  EXPECT_EQ(prompts_.shown()[0].text,
            QStringLiteral("Annulation impossible les pièces de cette facture sont mouvementées"));
  // Unlike an unknown or cancelled number, this one is displayed and the list is locked; the
  // refusal shows in c2 staying disabled.
  EXPECT_EQ(text("mont_acht"), shownMoney(400));
  EXPECT_FALSE(enabled("c2"));
  EXPECT_FALSE(enabled("num_acht"));
  EXPECT_TRUE(rows<store::acht>("acht")[1].ann.isEmpty());
}

}  // namespace
