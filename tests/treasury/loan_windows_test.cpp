/*
 * Runs the three bank windows, for account fees, new loans and loan instalments, through their
 * controls and compares messages and stored rows. Choosing a bank or a loan triggers a check at
 * once, and a refusal keeps the next boxes locked. The instalment window starts from a
 * double-click in its list instead of a "nouveau" button, and checks the funds again when the
 * entry is confirmed. shown() gives message texts and empties them, while prompts_.shown() also
 * gives titles and keeps its content until forget() is called.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "tests/treasury/treasury_window_fixture.h"
#include "treasury/crdbnq.h"
#include "treasury/detcrdbnq.h"
#include "treasury/frscpt.h"
#include "treasury/loan_store.h"

namespace {

using treasury_tests::d;
using treasury_tests::kToday;

using Frscpt = treasury_tests::WindowOf<treasury::FrscptWindow>;
using Crdbnq = treasury_tests::WindowOf<treasury::CrdbnqWindow>;
using Detcrdbnq = treasury_tests::WindowOf<treasury::DetcrdbnqWindow>;

// Compared letter for letter, blanks at both ends included.
const QString kAtBank = QStringLiteral("   Fonds indisponibles à la banque   ");

// The bank holds exactly 40, so 40.01 is refused and 40 passes.
TEST_F(Frscpt, ChecksTheBankWhenChosenAndStoresTheFee) {
  money(2, "ENTREE", d("40"));
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Taxes_Compte"));
  click("nouveau");
  typeAndLeave("taxe", "Agios");
  typeAndLeave("mont", "40.01");
  ASSERT_TRUE(enabled("lib_cpt"));
  // Only the bank accounts are offered; the cash accounts are left out.
  EXPECT_EQ(entries("lib_cpt"), (QStringList{"BMCE", "CIH"}));
  choose("lib_cpt", "BMCE");
  EXPECT_EQ(shown(), QStringList{kAtBank});
  EXPECT_FALSE(enabled("valider"));
  typeAndLeave("mont", "40");
  // The refusal belongs to the earlier amount, so the bank is chosen again to have the new one
  // checked.
  choose("lib_cpt", "BMCE");
  ASSERT_TRUE(enabled("valider"));
  click("valider");
  EXPECT_TRUE(shown().isEmpty());
  ASSERT_EQ(rows<store::frs>("frs").size(), 1u);
  // The stored label is built from the bank's name; the tax name typed above is not part of it.
  EXPECT_EQ(rows<store::frs>("frs")[0].lib_frs, QStringLiteral("Frais compte : BMCE"));
  EXPECT_FALSE(enabled("taxe"));
}

TEST_F(Crdbnq, RefusesABankWithALoanAndStoresANewOne) {
  // CIH gets its loan first because it sorts last and is therefore the bank the window preselects.
  ASSERT_FALSE(treasury::storeLoan(data_.db(), {d("500"), "CIH", {}, {}, d("50"), 10}));
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Crédit_Banque"));
  click("nouveau");
  typeAndLeave("mont", "1200");
  ASSERT_TRUE(enabled("lib_cpt"));
  // The last bank in order stands preselected; leaving the list takes it.
  EXPECT_EQ(testing_support::control<QComboBox>(&window_, "lib_cpt")->currentText(), "CIH");
  testing_support::leave(&window_, "lib_cpt");
  // This is a reference to the prompt list itself, so it has to be read before forget() empties
  // it.
  const auto& refused = prompts_.shown();
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].title, "Attention");
  EXPECT_EQ(refused[0].text, QStringLiteral("Banque déja bénificiaire d'un crédit"));
  prompts_.forget();
  EXPECT_FALSE(enabled("dt_db"));

  // The refusal leaves the bank list usable: another choice continues the same entry, with the
  // 1200 still in place.
  choose("lib_cpt", "BMCE");
  ASSERT_TRUE(enabled("dt_db"));
  typeAndLeave("dt_db", "01/04/2026");
  typeAndLeave("dt_fn", "31/03/2027");
  typeAndLeave("ech", "100");
  typeAndLeave("per", "12");
  ASSERT_TRUE(enabled("valider"));
  click("valider");
  EXPECT_TRUE(shown().isEmpty());
  const auto loans = rows<store::crdbnq>("crdbnq");
  // Two rows, the CIH loan stored beforehand and the new one; the new one comes second.
  ASSERT_EQ(loans.size(), 2u);
  EXPECT_EQ(loans[1].id_cpt, 2);
  EXPECT_EQ(loans[1].per, 12);
  EXPECT_EQ(loans[1].dt_db, QDate(2026, 4, 1));
  EXPECT_EQ(rows<store::reg>("reg").back().lib, QStringLiteral("Crédit banque BMCE"));
  EXPECT_TRUE(rows<store::esp>("esp").empty());
}

// With no bank to offer, the window must neither fail nor refuse: the list opens empty, and the
// entry stops there because the dates stay locked.
TEST_F(Crdbnq, WithoutABankTheListOpensEmpty) {
  data_.db().write([&] {
    data_.db().open<store::cpt>().deleteWhere(store::where(&store::cpt::vnt_cpt, "BANQUE"));
  });
  open();
  click("nouveau");
  typeAndLeave("mont", "1200");
  EXPECT_TRUE(enabled("lib_cpt"));
  EXPECT_TRUE(entries("lib_cpt").isEmpty());
  EXPECT_FALSE(enabled("dt_db"));
}

// BMCE holds the 150 of its own loan, enough for one instalment of 100 and not for two. The second
// loan is there to show that the double-clicked row decides which one is paid.
TEST_F(Detcrdbnq, PaysAnInstalmentOfTheLoanDoubleClicked) {
  ASSERT_FALSE(
      treasury::storeLoan(data_.db(), {d("150"), "BMCE", QDate(2026, 1, 1), {}, d("100"), 2}));
  ASSERT_FALSE(treasury::storeLoan(data_.db(), {d("1000"), "CIH", {}, {}, d("50"), 20}));
  open();
  auto* grid = testing_support::control<QAbstractItemView>(&window_, "liste");
  ASSERT_EQ(grid->model()->rowCount(), 2);
  EXPECT_FALSE(enabled("moi"));

  testing_support::doubleClickRow(&window_, "liste", 0);
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(text("lib_cpt"), "BMCE");
  EXPECT_EQ(text("dt_db"), "01/01/2026");
  EXPECT_EQ(text("per"), "2");
  EXPECT_EQ(text("restant"), "2");
  ASSERT_TRUE(enabled("moi"));
  choose("moi", "MARS");
  // Choosing the month fills in the current year, and leaving that box unchanged accepts it.
  EXPECT_EQ(text("an"), QString::number(kToday.year()));
  testing_support::leave(&window_, "an");
  ASSERT_TRUE(enabled("valider"));
  click("valider");
  EXPECT_TRUE(shown().isEmpty());
  ASSERT_EQ(rows<store::detcrdbnq>("detcrdbnq").size(), 1u);
  EXPECT_FALSE(enabled("moi"));
  EXPECT_EQ(grid->model()->rowCount(), 2);

  // 50 left on the bank: the instalment of 100 is refused at the double-click.
  testing_support::doubleClickRow(&window_, "liste", 0);
  EXPECT_EQ(shown(), QStringList{kAtBank});
  // The loan's figures are filled in even though the payment is refused: 2 instalments less the
  // one paid leaves 1.
  EXPECT_EQ(text("restant"), "1");
  EXPECT_FALSE(enabled("moi"));
}

// The instalment starts from the list: going back from "Valider" the keyboard passes the year
// and the month and keeps them, and the hidden "Nouveau" and "Annuler" are never reached.
TEST_F(Detcrdbnq, TheKeyboardKeepsTheInstalmentBeingEntered) {
  ASSERT_FALSE(treasury::storeLoan(data_.db(), {d("150"), "BMCE", {}, {}, d("100"), 2}));
  open();
  testing_support::doubleClickRow(&window_, "liste", 0);
  choose("moi", "MARS");
  typeAndLeave("an", "2026");
  // The round below starts from the focused control, so the focus has to stand on "valider" first.
  ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("valider"));
  // Passing back through the year and the month fires their leaving checks again, and the values
  // and the open "valider" must survive that.
  const QStringList reached = testing_support::focusRound(true, 8);
  EXPECT_TRUE(reached.contains(QStringLiteral("an")) && reached.contains(QStringLiteral("moi")))
      << reached.join(' ').toStdString();
  EXPECT_FALSE(reached.contains(QStringLiteral("nouveau")));
  EXPECT_FALSE(reached.contains(QStringLiteral("annuler")));
  EXPECT_EQ(text("an"), "2026");
  EXPECT_EQ(testing_support::control<QComboBox>(&window_, "moi")->currentText(), "MARS");
  EXPECT_TRUE(enabled("valider"));
  EXPECT_TRUE(shown().isEmpty());
}

// The bank starts at 250 and falls to 150 with the first instalment, so the double-click passes
// the funds check and the repeated month is what gets refused.
TEST_F(Detcrdbnq, AMonthPaidTwiceIsRefusedAndTheFundsAreCheckedAgainAtValider) {
  ASSERT_FALSE(treasury::storeLoan(data_.db(), {d("250"), "BMCE", {}, {}, d("100"), 12}));
  ASSERT_FALSE(treasury::storeInstalment(data_.db(), {2, "MARS", 2026}));
  open();
  testing_support::doubleClickRow(&window_, "liste", 0);
  choose("moi", "MARS");
  testing_support::leave(&window_, "an");
  click("valider");
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, "Information");
  EXPECT_EQ(prompts_.shown()[0].text, QStringLiteral("Echénce déja exploitée"));
  prompts_.forget();
  // The entry stays open after the refusal, so another month can be chosen without a new
  // double-click.
  EXPECT_EQ(text("an"), "2026");

  choose("moi", "AVRIL");
  testing_support::leave(&window_, "an");
  // The 150 seen at the double-click would have covered the instalment. A window relying on that
  // first check would now pay 100 out of 50.
  money(2, "SORTIE", d("100"));  // the bank drops to 50 meanwhile
  click("valider");
  EXPECT_EQ(shown(), QStringList{kAtBank});
  EXPECT_EQ(rows<store::detcrdbnq>("detcrdbnq").size(), 1u);
}

}  // namespace
