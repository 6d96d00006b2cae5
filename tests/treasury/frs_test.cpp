/*
 * Drives the expense window box by box, then reads the tables to see what its "valider" button
 * stored. An expense can be split into a cash part, booked in reg against a cash account, and a
 * cheque part, stored in chfrn. Leaving a box opens or locks the ones after it, so a test has to
 * fill them in the window's order. shown() hands over the messages so far and empties them, so an
 * empty result later means that nothing new was refused.
 */
#include <gtest/gtest.h>

#include "tests/treasury/treasury_window_fixture.h"
#include "treasury/frs.h"

namespace {

using treasury_tests::d;
using treasury_tests::kToday;

class Frs : public treasury_tests::WindowOf<treasury::FrsWindow> {
 protected:
  // CAISSE (account 1) starts with 100 and AAA CAISSE (account 3) with 500. The 100 is the limit
  // that the cash parts below are measured against.
  Frs() {
    money(1, "ENTREE", d("100"));
    money(3, "ENTREE", d("500"));
    supplier("F2", "BETA");
  }
  void expenseOf(const char* amount, const char* cash) {
    click("nouveau");
    typeAndLeave("lib_frs", "Vitrine");
    typeAndLeave("mont", amount);
    typeAndLeave("av_frs", cash);
  }
  // A failing ASSERT here returns from this helper alone, and the calling test runs on. The cheque
  // date has to lie after the fixture's today, 10/03/2026.
  void chequeFromLeftToBank() {
    typeAndLeave("num_chfrn", "CH-9");
    typeAndLeave("dtdb_chfrn", "20/03/2026");
    ASSERT_TRUE(enabled("lib_cpt1"));
    chooseAndLeave("lib_cpt1", "BMCE");
  }
};

TEST_F(Frs, ACashPartBelowTheAmountForcesTheChequeToTheRest) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Frais"));
  expenseOf("100", "30");
  ASSERT_TRUE(enabled("lib_cpt"));
  // The kind list: cash accounts ascending, the last preselected.
  EXPECT_EQ(entries("lib_cpt"), (QStringList{"AAA CAISSE", "CAISSE"}));
  // Leaving the list untouched accepts the preselected CAISSE, whose 100 covers the 30. The window
  // then sets the cheque to 100 - 30 = 70 and locks that box.
  testing_support::leave(&window_, "lib_cpt");
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(text("mont_chfrn"), "70,00");  // the French form, as every amount
  EXPECT_FALSE(enabled("mont_chfrn"));
  chequeFromLeftToBank();
  ASSERT_TRUE(enabled("nom_frn"));
  // The payees are the suppliers, the placeholder left out.
  EXPECT_EQ(entries("nom_frn"), (QStringList{"ALPHA", "BETA"}));
  EXPECT_FALSE(enabled("valider"));
  choose("nom_frn", "BETA");
  ASSERT_TRUE(enabled("valider"));
  click("valider");
  EXPECT_TRUE(shown().isEmpty());
  const auto cheques = rows<store::chfrn>("chfrn");
  ASSERT_EQ(cheques.size(), 1u);
  EXPECT_EQ(cheques[0].mont_chfrn, d("70"));
  EXPECT_EQ(cheques[0].id_frn, "F2");
  EXPECT_EQ(cheques[0].id_cpt, 2);
  EXPECT_EQ(cheques[0].num_chfrn, "CH-9");
  // The last reg row is the cash part alone, while the frs row keeps the whole 100.
  EXPECT_EQ(rows<store::reg>("reg").back().mont, d("30"));
  EXPECT_EQ(rows<store::reg>("reg").back().id_cpt, 1);
  EXPECT_EQ(rows<store::frs>("frs").at(0).mont, d("100"));
  EXPECT_FALSE(enabled("lib_frs"));
}

TEST_F(Frs, TheWholeAmountInCashLeavesNoCheque) {
  open();
  expenseOf("100", "30");
  testing_support::leave(&window_, "lib_cpt");  // forces a cheque of 70
  // Raising the cash to the full 100 has to undo the cheque of 70 already forced, or a cheque
  // would be stored on top of a settled expense.
  typeAndLeave("av_frs", "100");
  chooseAndLeave("lib_cpt", "CAISSE");
  ASSERT_TRUE(enabled("valider"));
  EXPECT_FALSE(enabled("num_chfrn"));
  click("valider");
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_TRUE(rows<store::chfrn>("chfrn").empty());
  EXPECT_EQ(rows<store::reg>("reg").back().mont, d("100"));
}

TEST_F(Frs, WithoutCashTheChequeIsTypedOrNothingIsPaid) {
  open();
  expenseOf("100", "0");
  EXPECT_FALSE(enabled("lib_cpt"));
  ASSERT_TRUE(enabled("mont_chfrn"));
  typeAndLeave("mont_chfrn", "100.01");
  EXPECT_EQ(shown(), QStringList{"    Montant non valide   "});
  typeAndLeave("mont_chfrn", "0");
  ASSERT_TRUE(enabled("valider"));
  EXPECT_FALSE(enabled("num_chfrn"));
  click("valider");
  // The expense is recorded although nothing was paid: reg still holds just the two opening
  // entries of the fixture.
  EXPECT_EQ(rows<store::frs>("frs").size(), 1u);
  EXPECT_EQ(rows<store::reg>("reg").size(), 2u);
  EXPECT_TRUE(rows<store::chfrn>("chfrn").empty());
  EXPECT_EQ(rows<store::esp>("esp").size(), 1u);

  expenseOf("100", "0");
  typeAndLeave("mont_chfrn", "60");
  typeAndLeave("num_chfrn", "CH-1");
  typeAndLeave("dtdb_chfrn", "10/03/2026");  // today: refused
  EXPECT_EQ(shown(), QStringList{"  Date non valide    "});
  EXPECT_FALSE(enabled("lib_cpt1"));
  typeAndLeave("dtdb_chfrn", "20/03/2026");
  ASSERT_TRUE(enabled("lib_cpt1"));
  chooseAndLeave("lib_cpt1", "BMCE");
  choose("nom_frn", "ALPHA");
  click("valider");
  // A cheque adds no reg row. It covers 60 of the 100, and the expense is stored at 100 all the
  // same.
  EXPECT_EQ(rows<store::reg>("reg").size(), 2u);
  ASSERT_EQ(rows<store::chfrn>("chfrn").size(), 1u);
  EXPECT_EQ(rows<store::chfrn>("chfrn")[0].mont_chfrn, d("60"));
  EXPECT_EQ(rows<store::frs>("frs").back().mont, d("100"));
}

TEST_F(Frs, RefusesCashAboveTheAmountOrTheAccount) {
  open();
  expenseOf("100", "100.01");
  EXPECT_EQ(shown(), QStringList{"    Montant non valide   "});
  EXPECT_FALSE(enabled("lib_cpt"));
  click("annuler");
  shown();  // leaving the refused box for "Annuler" may refuse it once more
  // 150 is within the expense of 200 but above the 100 in CAISSE, so the account is what refuses
  // it.
  expenseOf("200", "150");
  chooseAndLeave("lib_cpt", "CAISSE");
  EXPECT_EQ(shown(), QStringList{"   Fonds indisponibles au compte choisi   "});
  EXPECT_FALSE(enabled("valider"));
  EXPECT_FALSE(enabled("num_chfrn"));
}

}  // namespace
