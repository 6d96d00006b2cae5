#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "purchasing/purchase_cancellation.h"
#include "purchasing/purchase_store.h"
#include "purchasing/ret_ach.h"
#include "tests/purchasing/purchase_window_test.h"
#include "tests/support/widget_driver.h"
#include "ui/validators.h"

namespace {

using purchasing_tests::kToday;
using store::Decimal;
using testing_support::choose;
using testing_support::click;
using testing_support::control;
using testing_support::doubleClickRow;
using testing_support::leave;
using testing_support::type;

// Purchase 1 (cancelled) and purchase 2 from ALPHA into MAGASIN: 5 FLT-1 at 100 less 20 %
// and 2 PLQ-2 at 50, total 500, 500 on credit.
class RetAch : public purchasing_tests::PurchaseWindowTest<purchasing::RetAchWindow> {
 protected:
  // Each purchase comes to 5 x 80 + 2 x 50 = 500. The order of storing fixes the positions used
  // below: the detail lines of purchase 2 are at 2 and 3, after those of purchase 1. A false
  // result from cancelPurchase means that it succeeded.
  RetAch() {
    for (int i = 0; i < 2; ++i) {
      purchasing::PurchaseEntry e = purchaseEntry();
      e.lines = {{QStringLiteral("FLT-1"), 5, Decimal(100), Decimal(20)},
                 {QStringLiteral("PLQ-2"), 2, Decimal(50), Decimal(0)}};
      e.payment.total = Decimal(500);
      storeEntry(e);
    }
    EXPECT_FALSE(purchasing::cancelPurchase(data_.db(), 1));
  }
  int rowsIn(const char* grid) { return control<QTableView>(&window_, grid)->model()->rowCount(); }
  QVariant cell(const char* grid, int row, int column) {
    auto* model = control<QTableView>(&window_, grid)->model();
    return model->index(row, column).data();
  }
  void load(const char* number = "2") {
    click(&window_, "c1");
    choose(&window_, "num_acht", QString::fromLatin1(number));
  }
  // "ajout" is clicked only if the quantity was accepted, so after a refusal the prompt and the
  // rejected entry are left for the test to inspect.
  void giveBack(int row, const char* quantity) {
    doubleClickRow(&window_, "grille", row);
    typeAndLeave("qte", QString::fromLatin1(quantity));
    if (enabled("ajout")) click(&window_, "ajout");
  }
  // Fills the boxes in the order the window enables them. It clicks "ajout" unconditionally, so it
  // suits valid entries only; refused ones are typed step by step in the tests.
  void addPart(const char* code, const char* price, const char* quantity, const char* discount) {
    click(&window_, "c3");
    typeAndLeave("cd_pce", QString::fromLatin1(code));
    typeAndLeave("pu", QString::fromLatin1(price));
    typeAndLeave("qte", QString::fromLatin1(quantity));
    typeAndLeave("rem", QString::fromLatin1(discount));
    click(&window_, "ajout");
  }
};

TEST_F(RetAch, GivesBackPartOfALineSettledOnCredit) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Retour_Pièces_Achat"));
  for (const char* name : {"num_acht", "c3", "av", "lib_cpt", "c5", "c2", "ajout"})
    EXPECT_FALSE(enabled(name)) << name;
  // The cancelled purchase can be chosen in the list but is refused with a message, and the window
  // then takes another number without a new click on c1.
  load("1");
  EXPECT_EQ(prompts_.texts(),
            QStringList{QStringLiteral("     Facture inexistante ou anuulée    ")});
  EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Information"));
  prompts_.forget();
  choose(&window_, "num_acht", QStringLiteral("2"));
  ASSERT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  EXPECT_EQ(text("mont_acht"), shownMoney(500));
  EXPECT_EQ(text("reste"), shownMoney(500));
  ASSERT_EQ(rowsIn("grille"), 2);
  EXPECT_EQ(cell("grille", 0, 0).toString(), QStringLiteral("FILTRE"));
  EXPECT_TRUE(enabled("c3"));
  EXPECT_TRUE(enabled("av"));

  // 1 then 2 of the first line make one row of 3; 3 more would pass the line
  doubleClickRow(&window_, "grille", 0);
  EXPECT_EQ(text("lib_pce"), QStringLiteral("FILTRE  POUR  GTL  RENAULT  R4"));
  // The box proposes the full quantity of the line, 5.
  EXPECT_EQ(text("qte"), QStringLiteral("5"));
  EXPECT_FALSE(enabled("pu"));
  giveBack(0, "1");
  giveBack(0, "2");
  // Returns of the same line are merged: 1 + 2 = 3 pieces at the net price of 80 make 240.
  ASSERT_EQ(rowsIn("retour"), 1);
  EXPECT_EQ(cell("retour", 0, 1).toInt(), 3);
  EXPECT_EQ(cell("retour", 0, 3).toString(), shownMoney(240));
  // The limit counts what is already in the list: 3 + 3 = 6 exceeds the 5 bought, though 3 alone
  // would not.
  giveBack(0, "3");
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Quantité non valide")});
  EXPECT_FALSE(enabled("ajout"));
  prompts_.forget();
  // 3 + 2 = 5 is exactly the line and is accepted. The return is then 5 x 80 = 400, so the
  // difference is -400 and the new total 500 - 400 = 100.
  typeAndLeave("qte", QStringLiteral("2"));
  click(&window_, "ajout");
  EXPECT_EQ(cell("retour", 0, 1).toInt(), 5);
  EXPECT_EQ(text("mont_achtr"), shownMoney(400));
  EXPECT_EQ(text("diff"), shownMoney(-400));
  EXPECT_EQ(text("mont"), shownMoney(100));

  ASSERT_TRUE(enabled("c5"));
  click(&window_, "c5");
  ASSERT_TRUE(enabled("c2"));
  click(&window_, "c2");
  EXPECT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  EXPECT_EQ(rows<store::acht>("acht")[1].mont_acht, Decimal(100));
  // A line given back in full stays in the table with quantity 0. Index 2 is the first line of
  // purchase 2.
  EXPECT_EQ(rows<store::detacht>("detacht")[2].qte, 0);
  // The 400 given back is booked as a paid credit, which lowers what is owed to the supplier.
  const auto credit = rows<store::crdfrn>("crdfrn").back();
  EXPECT_EQ(credit.op, QStringLiteral("PAYEE"));
  EXPECT_EQ(credit.mont, Decimal(400));
  EXPECT_EQ(rows<store::esp>("esp").back().action,
            QStringLiteral("Modification facture d'achat N° :2"));
  EXPECT_FALSE(enabled("c2"));
  EXPECT_EQ(rowsIn("retour"), 0);
}

TEST_F(RetAch, AddsAPartSettledInCashAfterTheBalanceCheck) {
  open();
  load();
  // 4 x 50 less 10 % is 180, which brings the total from 500 to 680.
  addPart("BGE-3", "50", "4", "10");
  ASSERT_EQ(rowsIn("renouv"), 1);
  EXPECT_EQ(cell("renouv", 0, 3).toString(), shownMoney(180));
  EXPECT_EQ(text("mont"), shownMoney(680));
  // The amount must match the 180 due. 100 falls short and merely leaves the account list
  // disabled, whereas 200 exceeds it and raises a message.
  typeAndLeave("av", QStringLiteral("100"));
  EXPECT_FALSE(enabled("lib_cpt"));
  typeAndLeave("av", QStringLiteral("200"));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("    Montant non valide   ")});
  prompts_.forget();
  typeAndLeave("av", QStringLiteral("180"));
  ASSERT_TRUE(enabled("lib_cpt"));
  EXPECT_EQ(control<QComboBox>(&window_, "lib_cpt")->count(), 3);  // bank accounts too
  // This account cannot cover the 180, so the choice is refused and c2 stays disabled until an
  // account with enough funds is taken.
  choose(&window_, "lib_cpt", QStringLiteral("AAA CAISSE"));
  EXPECT_EQ(prompts_.texts(),
            QStringList{QStringLiteral("   Fonds indisponibles au compte choisi   ")});
  EXPECT_FALSE(enabled("c2"));
  prompts_.forget();
  choose(&window_, "lib_cpt", QStringLiteral("CAISSE"));
  ASSERT_TRUE(enabled("c2"));

  // Any change of the lists withdraws the settlement.
  doubleClickRow(&window_, "renouv", 0);
  EXPECT_EQ(prompts_.shown().size(), 1u);  // answered No: the row stays
  EXPECT_EQ(rowsIn("renouv"), 1);
  // Same part, price and discount, so the row grows from 4 to 5 instead of a second one appearing.
  // The amount due becomes 5 x 45 = 225 and the earlier 180 no longer settles it, which is why av
  // is emptied.
  addPart("BGE-3", "50", "1", "10");
  EXPECT_EQ(cell("renouv", 0, 1).toInt(), 5);
  EXPECT_FALSE(enabled("c2"));
  EXPECT_FALSE(enabled("lib_cpt"));
  EXPECT_EQ(text("av"), QString());
  typeAndLeave("av", QStringLiteral("225"));
  choose(&window_, "lib_cpt", QStringLiteral("CAISSE"));
  click(&window_, "c2");
  // The one prompt is the question asked at the double-click above, as the list was not cleared
  // since; storing itself must add none.
  EXPECT_TRUE(prompts_.shown().size() == 1u) << prompts_.texts().join('|').toStdString();
  const auto cash = rows<store::reg>("reg").back();
  EXPECT_EQ(cash.op, QStringLiteral("SORTIE"));
  EXPECT_EQ(cash.mont, Decimal(225));
  EXPECT_EQ(cash.id_cpt, 1);
  const auto lines = rows<store::detacht>("detacht");
  // Two lines for each of the two purchases, then the added part as the fifth.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4].cd_pce, QStringLiteral("BGE-3"));
  EXPECT_EQ(lines[4].qte, 5);
}

TEST_F(RetAch, ALineWhoseLotMovedCannotBeGivenBack) {
  // The lot is changed before the window opens, so the refusal comes from comparing the purchase
  // line with the stock as stored: 1 left against 2 bought.
  data_.db().write([&] {
    auto lots = data_.db().open<store::stk>(QStringLiteral("stk"));
    store::stk lot = lots.at(1);
    lot.qte = 1;  // PLQ-2: the purchase's 2 are no longer all there
    lots.replace(1, lot);
  });
  open();
  load();
  doubleClickRow(&window_, "grille", 1);
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Avertissement"));
  EXPECT_EQ(prompts_.shown()[0].text, QStringLiteral("Piéce mouventée après l'achat"));
  EXPECT_FALSE(enabled("qte"));
  EXPECT_FALSE(enabled("ajout"));
}

TEST_F(RetAch, ACreditRouteNeedsTheSuppliersCreditForAShrinkingPurchase) {
  store::crdfrn paid;
  paid.num = 5;
  paid.op = QStringLiteral("PAYEE");
  paid.mont = Decimal(900);
  paid.id_frn = QStringLiteral("F1");
  // This must be stored before the credit route is tried, as that is when the supplier's balance
  // matters.
  data_.append(QStringLiteral("crdfrn"), paid);  // 1000 owed, 900 paid: 100 left
  open();
  load();
  // Giving back 2 x 80 = 160 is more than the 100 still owed, so the credit cannot absorb it and
  // c5 is refused.
  giveBack(0, "2");
  click(&window_, "c5");
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Attention"));
  EXPECT_EQ(prompts_.shown()[0].text, QStringLiteral("Aucun crédit avec ce fournisseur "));
  EXPECT_FALSE(enabled("c2"));
  EXPECT_EQ(ui::numberOf(text("av")), Decimal(0));
}

TEST_F(RetAch, ACodeNotFoundStaysForCorrection) {
  open();
  load();
  click(&window_, "c3");
  typeAndLeave("cd_pce", QStringLiteral("bge-3"));  // case counts here
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("   Code pièce introuvable      ")});
  EXPECT_EQ(text("cd_pce"), QStringLiteral("bge-3"));
  EXPECT_EQ(purchasing_tests::focused(), QStringLiteral("cd_pce"));
  EXPECT_FALSE(enabled("pu"));
}

TEST_F(RetAch, APartToAddNeedsAQuantityAboveZero) {
  open();
  load();
  click(&window_, "c3");
  typeAndLeave("cd_pce", QStringLiteral("BGE-3"));
  typeAndLeave("pu", QStringLiteral("50"));
  typeAndLeave("qte", QStringLiteral("0"));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Quantité non valide")});
  EXPECT_EQ(purchasing_tests::focused(), QStringLiteral("qte"));
  EXPECT_FALSE(enabled("rem"));
  EXPECT_FALSE(enabled("ajout"));
}

TEST_F(RetAch, TheKeyboardNeverReachesAutreFactureOrAnnulerDuringAReturn) {
  open();
  load();
  addPart("BGE-3", "50", "4", "10");
  typeAndLeave("av", QStringLiteral("180"));
  choose(&window_, "lib_cpt", QStringLiteral("CAISSE"));
  ASSERT_EQ(purchasing_tests::focused(), QStringLiteral("c2"));
  const auto round = purchasing_tests::keyboardRound(&window_, "c2");
  EXPECT_FALSE(round.reaches("c1")) << round.shown();
  EXPECT_FALSE(round.reaches("c4")) << round.shown();
  // "Autre Facture" and "Annuler" follow "Valider": both passed over.
  EXPECT_EQ(round.onward.first(), QStringLiteral("grille")) << round.shown();
  // The round walked the settlement's chain again: chosen anew, Shift+Tab from "Valider" goes
  // back over "Autre Facture" too.
  choose(&window_, "lib_cpt", QStringLiteral("CAISSE"));
  ASSERT_EQ(purchasing_tests::focused(), QStringLiteral("c2"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(purchasing_tests::focused(), QStringLiteral("c5"));
  EXPECT_EQ(rowsIn("renouv"), 1);
  EXPECT_EQ(text("mont"), shownMoney(680));

  // The settlement entered again, "Valider" stores and hands the keyboard to "Autre Facture".
  typeAndLeave("av", QStringLiteral("180"));
  choose(&window_, "lib_cpt", QStringLiteral("CAISSE"));
  click(&window_, "c2");
  EXPECT_EQ(rows<store::detacht>("detacht").size(), 5u);
  EXPECT_EQ(purchasing_tests::focused(), QStringLiteral("c1"));
}

}  // namespace
