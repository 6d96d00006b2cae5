/*
 * Checks the pay ledgers of employees and representatives, the monthly VAT and the balance sheet.
 * A presence credits a month's salary as ENTREE; absences and payments are SORTIE rows in the same
 * ledger, and the balance owed is the difference. A payment also goes into reg, so it is limited
 * both by what is owed and by what the account holds. The reports at the end are computed from
 * rows that the tests mostly append directly, so the expected figures can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "tests/treasury/treasury_fixture.h"
#include "treasury/balance_sheet.h"
#include "treasury/loan_store.h"
#include "treasury/pay_store.h"
#include "treasury/vat.h"

namespace {

using treasury::Staff;
using treasury_tests::d;
using treasury_tests::kToday;

class PayStore : public treasury_tests::TreasuryTest {
 protected:
  PayStore() {
    employee("E1", "KARIMI", "500");
    employee("E2", "KARIMI", "3000");  // the same name: the row chosen is the row credited
    data_.append("rpr", store::rpr{"R1", "HADDOU", "Ali", "", "", d("2000")});
  }
  void employee(const char* cin, const char* name, const char* salary) {
    data_.append("emp", store::emp{cin, name, "", "", "", d(salary)});
  }
  // Moves the fixture's clock to 15 January of the year, which decides the months that are already
  // due.
  void januaryOf(int year) { clock_.set(QDateTime(QDate(year, 1, 15), QTime(9, 0))); }
};

// With today at 15 January 2026, a past month is credited while FEVRIER 2026 is still to come.
// JANVIER 2027 shows that the year is compared as well as the month. DECEMBRE passes once for 2025
// and once for 2024, so month and year together make the key.
TEST_F(PayStore, AnEmployeesMonthIsCreditedOnceWhenDue) {
  januaryOf(2026);
  EXPECT_FALSE(treasury::storePresence(data_.db(), Staff::Employee, "E1", "DECEMBRE", 2025));
  EXPECT_EQ(treasury::storePresence(data_.db(), Staff::Employee, "E1", "FEVRIER", 2026)->text,
            QStringLiteral("Mois non encors remboursable"));
  EXPECT_EQ(treasury::storePresence(data_.db(), Staff::Employee, "E1", "JANVIER", 2027)->text,
            QStringLiteral("Mois non encors remboursable"));
  EXPECT_EQ(treasury::storePresence(data_.db(), Staff::Employee, "E1", "DECEMBRE", 2025)->text,
            QStringLiteral("Présence déja validé"));
  EXPECT_FALSE(treasury::storePresence(data_.db(), Staff::Employee, "E1", "DECEMBRE", 2024));
  // The local variable hides the fixture's rows() from here on, so the calls in this test need
  // this->.
  const auto rows = this->rows<store::payemp>("payemp");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].cin_emp, "E1");
  // The row is dated on the day of entry, and the month credited is kept apart in mois and an.
  EXPECT_EQ(rows[0].date, QDate(2026, 1, 15));
  EXPECT_EQ(rows[0].op, "ENTREE");
  EXPECT_EQ(rows[0].mont, d("500"));
  EXPECT_EQ(rows[0].lib, QStringLiteral("Solde Mois: DECEMBRE/2025"));
  EXPECT_EQ(rows[0].an, 2025);
  EXPECT_EQ(rows[0].mois, "DECEMBRE");
  // One audit row per month written; the refusals wrote none.
  const auto journal = this->rows<store::esp>("esp");
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].action, QStringLiteral("Présence employé : KARIMI Mois: DECEMBRE/2025"));
  // A later salary change leaves the credited month as it was.
  data_.db().write([&] {
    data_.db().open<store::emp>().replaceWhere(store::where(&store::emp::cin_emp, "E1"),
                                               [](store::emp& e) { e.sal_emp = d("900"); });
  });
  // Two months at the 500 valid when they were credited. Reading the salary afresh would give
  // 1800.
  EXPECT_EQ(treasury::balanceOwed(data_.db(), Staff::Employee, "E1"), d("1000"));
}

// The clock stands in January 2026, yet FEVRIER 2026 and MARS 2030 are both accepted: the rule on
// months not yet due applies to employees alone.
TEST_F(PayStore, ARepresentativesMonthIsTakenWhateverTheDateAndAPaymentBlocksNoMonth) {
  januaryOf(2026);
  for (const auto& [month, year] :
       {std::pair{"FEVRIER", 2026}, {"DECEMBRE", 2025}, {"MARS", 2030}}) {
    EXPECT_FALSE(treasury::storePresence(data_.db(), Staff::Representative, "R1", month, year))
        << month;
  }
  const auto row = rows<store::payrpr>("payrpr").at(0);
  EXPECT_EQ(row.obs, QStringLiteral("Solde Mois: FEVRIER/2026"));
  EXPECT_EQ(row.mont, d("2000"));
  EXPECT_EQ(rows<store::esp>("esp").back().action,
            QStringLiteral("Présence representant : HADDOU Mois: MARS/2030"));

  money(1, "ENTREE", d("5000"));
  // Comparing with nullopt turns the sense round: this asserts that the payment of 0 was refused.
  ASSERT_FALSE(treasury::storeStaffPayment(
                   data_.db(), {Staff::Employee, "E2", d("0"), "CAISSE", "", "NOVEMBRE", 2025}) ==
               std::nullopt);  // nothing owed yet
  // OCTOBRE is credited so that 3000 is owed and the payment of 100 can pass.
  ASSERT_FALSE(treasury::storePresence(data_.db(), Staff::Employee, "E2", "OCTOBRE", 2025));
  ASSERT_FALSE(treasury::storeStaffPayment(
      data_.db(), {Staff::Employee, "E2", d("100"), "CAISSE", "avance", "NOVEMBRE", 2025}));
  // The payment has already put a NOVEMBRE 2025 row in the ledger. Only a credited month may block
  // a presence, so this one must still go through.
  EXPECT_FALSE(treasury::storePresence(data_.db(), Staff::Employee, "E2", "NOVEMBRE", 2025));
}

// A whole day costs a thirtieth of the salary, 500 / 30 = 16.67, and a half day a sixtieth, 500 /
// 60 = 8.33, both rounded to the cent.
TEST_F(PayStore, AnAbsenceDeductsAThirtiethOrASixtieth) {
  EXPECT_EQ(treasury::absenceDeduction(d("500"), false), d("16.67"));
  EXPECT_EQ(treasury::absenceDeduction(d("500"), true), d("8.33"));
  ASSERT_FALSE(treasury::storePresence(data_.db(), Staff::Employee, "E1", "MARS", 2026));
  // FEVRIER is credited for 2025 and not for 2026, which one of the refusals below depends on.
  ASSERT_FALSE(treasury::storePresence(data_.db(), Staff::Employee, "E1", "FEVRIER", 2025));
  treasury::Absence a{"E1", "MARS", 2026, treasury::kHalfDay, QDate(2026, 3, 4), " malade "};
  ASSERT_FALSE(treasury::storeAbsence(data_.db(), a));
  const auto row = rows<store::payemp>("payemp").back();
  // An absence is dated on the day missed, not on the day it is entered. This is what lets a
  // second absence on the same day be found.
  EXPECT_EQ(row.date, QDate(2026, 3, 4));
  EXPECT_EQ(row.op, "SORTIE");
  EXPECT_EQ(row.mont, d("8.33"));
  EXPECT_EQ(row.lib, QStringLiteral("Absence du: 04/03/2026 malade"));
  EXPECT_EQ(row.mois, "MARS");
  EXPECT_EQ(rows<store::esp>("esp").back().action, QStringLiteral("Absence : KARIMI"));

  // The first case asks for a whole day where a half day is already stored, so one absence of
  // either kind fills the day. A null date counts as a day outside the month. An empty text in a
  // case means that only the title is compared.
  struct Case {
    const char* what;
    treasury::Absence absence;
    QString title;
    QString text;
  } cases[] = {
      {"second absence of the day",
       {"E1", "MARS", 2026, treasury::kWholeDay, QDate(2026, 3, 4), ""},
       "Attention",
       treasury::kDayTaken},
      {"month of another year only",
       {"E1", "FEVRIER", 2026, treasury::kWholeDay, QDate(2026, 2, 4), ""},
       "Attention",
       treasury::kMonthNotTaken},
      {"day outside the month",
       {"E1", "MARS", 2026, treasury::kWholeDay, QDate(2026, 4, 1), ""},
       "Attention",
       treasury::kDayOutsideMonth},
      {"no day",
       {"E1", "MARS", 2026, treasury::kWholeDay, QDate(), ""},
       "Attention",
       treasury::kDayOutsideMonth},
      {"no kind", {"E1", "MARS", 2026, "", QDate(2026, 3, 5), ""}, "Avertissement", {}},
  };
  for (const Case& c : cases) {
    const auto refused = treasury::storeAbsence(data_.db(), c.absence);
    ASSERT_TRUE(refused) << c.what;
    EXPECT_EQ(refused->title, c.title) << c.what;
    if (!c.text.isEmpty()) {
      EXPECT_EQ(refused->text, c.text) << c.what;
    }
  }
  // A payment row of a day is no absence.
  money(1, "ENTREE", d("100"));
  ASSERT_FALSE(treasury::storeStaffPayment(
      data_.db(), {Staff::Employee, "E1", d("10"), "CAISSE", "x", "MARS", 2026}));
  // The clock is set to 6 March so that the second payment is dated on a day without an absence.
  // It leaves a SORTIE row for E1 on that very day, and the absence entered next must not be taken
  // for a repeat.
  clock_.set(QDateTime(QDate(2026, 3, 6), QTime(9, 0)));
  ASSERT_FALSE(treasury::storeStaffPayment(
      data_.db(), {Staff::Employee, "E1", d("10"), "CAISSE", "y", "MARS", 2026}));
  EXPECT_FALSE(treasury::storeAbsence(
      data_.db(), {"E1", "MARS", 2026, treasury::kWholeDay, QDate(2026, 3, 6), ""}));
}

// 2000 is owed and the account holds 1500. 2000.01 breaks both limits and gets the message about
// the amount, so that check comes first; 1500.01 is within what is owed and fails on the funds.
// Exactly 1500 passes.
TEST_F(PayStore, APaymentUpToTheBalanceOwedAndTheAccountsBalance) {
  ASSERT_FALSE(treasury::storePresence(data_.db(), Staff::Representative, "R1", "MARS", 2026));
  money(2, "ENTREE", d("1500"));
  EXPECT_EQ(treasury::storeStaffPayment(
                data_.db(), {Staff::Representative, "R1", d("2000.01"), "BMCE", "", {}, 0})
                ->text,
            QStringLiteral("Montant non valide"));
  EXPECT_EQ(treasury::storeStaffPayment(
                data_.db(), {Staff::Representative, "R1", d("1500.01"), "BMCE", "", {}, 0})
                ->text,
            store::kNoFundsOnAccount);
  EXPECT_EQ(treasury::storeStaffPayment(data_.db(),
                                        {Staff::Representative, "R1", d("-1"), "BMCE", "", {}, 0})
                ->text,
            QStringLiteral("Montant non valide"));
  ASSERT_FALSE(treasury::storeStaffPayment(
      data_.db(), {Staff::Representative, "R1", d("1500"), "BMCE", " mars ", {}, 0}));
  const auto cash = rows<store::reg>("reg").back();
  // The opening money row took number 1, so the payment's row in reg is number 2.
  EXPECT_EQ(cash.num, 2);
  EXPECT_EQ(cash.op, "SORTIE");
  EXPECT_EQ(cash.id_cpt, 2);
  EXPECT_EQ(cash.mont, d("1500"));
  EXPECT_EQ(cash.lib, QStringLiteral("paiement représentant: HADDOU"));
  const auto paid = rows<store::payrpr>("payrpr").back();
  EXPECT_EQ(paid.op, "SORTIE");
  EXPECT_EQ(paid.date, kToday);
  // A representative's remark is trimmed and set behind a fixed prefix, unlike an employee's,
  // which is stored without one.
  EXPECT_EQ(paid.obs, QStringLiteral("paiement représentant: mars"));
  EXPECT_EQ(rows<store::esp>("esp").back().action, QStringLiteral("Payé représentant : HADDOU"));

  money(2, "ENTREE", d("500"));
  ASSERT_FALSE(treasury::storeStaffPayment(
      data_.db(), {Staff::Representative, "R1", d("500"), "BMCE", "", {}, 0}));
  // 2000 credited less 1500 and 500 paid; a payment may bring the balance down to exactly 0.
  EXPECT_EQ(treasury::balanceOwed(data_.db(), Staff::Representative, "R1"), d("0"));

  ASSERT_FALSE(treasury::storePresence(data_.db(), Staff::Employee, "E1", "MARS", 2026));
  money(1, "ENTREE", d("500"));
  ASSERT_FALSE(treasury::storeStaffPayment(
      data_.db(), {Staff::Employee, "E1", d("500"), "CAISSE", " solde ", "MARS", 2026}));
  const auto emp = rows<store::payemp>("payemp").back();
  EXPECT_EQ(emp.lib, QStringLiteral(" solde"));  // as typed (a text field keeps no trailing blank)
  EXPECT_EQ(emp.mois, "MARS");
  EXPECT_EQ(emp.an, 2026);
  EXPECT_EQ(rows<store::reg>("reg").back().lib, QStringLiteral("paiement employé: KARIMI"));
  EXPECT_EQ(rows<store::esp>("esp").back().action, QStringLiteral("Paiement employé : KARIMI"));
  // The credited month and the payment. E2 bears the same name and has no rows, so the statement
  // goes by card number and not by name.
  EXPECT_EQ(treasury::payStatement(data_.db(), Staff::Employee, "E1").size(), 2u);
  EXPECT_TRUE(treasury::payStatement(data_.db(), Staff::Employee, "E2").empty());
}

// A person's statement holds the rows of that very identity card number, as typed: case and
// leading blanks count, trailing blanks do not; in table order.
TEST_F(PayStore, AStatementHoldsThePersonsRowsAlone) {
  // Of these, rows 0, 3 and 5 belong to "E7". "E7  " matches because its trailing blanks do not
  // count, while "e7", " E7" and the longer "E70" are other people.
  const char* cards[] = {"E7", "e7", " E7", "E7  ", "E70", "E7"};
  for (int i = 0; i < 6; ++i) {
    data_.append("payemp", store::payemp{QString::fromLatin1(cards[i]), kToday, "ENTREE", d("1"),
                                         QStringLiteral("ligne %1").arg(i), 2026, "MARS"});
  }
  // The same card number in the representatives' ledger must not show up in the employee's
  // statement, and the other way round.
  data_.append("payrpr",
               store::payrpr{"E7", kToday, "ENTREE", d("1"), "représentant", 2026, "MARS"});
  std::vector<QString> labels;
  for (const auto& line : treasury::payStatement(data_.db(), Staff::Employee, "E7")) {
    labels.push_back(line.remark);
  }
  EXPECT_EQ(labels, (std::vector<QString>{"ligne 0", "ligne 3", "ligne 5"}));
  EXPECT_EQ(treasury::payStatement(data_.db(), Staff::Employee, " E7").size(), 1u);
  EXPECT_EQ(treasury::payStatement(data_.db(), Staff::Representative, "E7").size(), 1u);
}

// The net is 20 % of sales less purchases, rounded to the cent: 1000 - (100.03 + 50) = 849.97. The
// first and the last day of March both count, which the two purchases kept are dated to show.
TEST_F(PayStore, MonthlyVatLeavesCancelledDocumentsAndOtherYearsOut) {
  auto purchase = [&](qint64 n, QDate date, const char* amount, const char* ann, qint64 bl) {
    store::acht a;
    a.num_acht = n;
    a.date_acht = date;
    a.mont_acht = d(amount);
    a.ann = ann;
    a.bl = bl;
    data_.append("acht", a);
  };
  auto sale = [&](qint64 n, QDate date, const char* amount, const char* ann) {
    store::vnt v;
    v.num_vnt = n;
    v.date_vnt = date;
    v.mont_vnt = d(amount);
    v.ann = ann;
    data_.append("vnt", v);
  };
  purchase(1, QDate(2026, 3, 1), "100.03", "", 0);
  purchase(2, QDate(2026, 3, 31), "50", "", 1);  // a delivery note counts
  purchase(3, QDate(2026, 3, 5), "999", "OUI", 0);
  purchase(4, QDate(2025, 3, 5), "999", "", 0);
  sale(1, QDate(2026, 3, 10), "1000", "");
  sale(2, QDate(2026, 3, 11), "700", "OUI");
  const auto vat = treasury::monthlyVat(data_.db(), 3, 2026);
  ASSERT_EQ(vat.purchases.size(), 2u);
  EXPECT_EQ(vat.purchases[1].number, 2);
  ASSERT_EQ(vat.sales.size(), 1u);
  EXPECT_EQ(vat.net, d("169.99"));  // 849.97 × 20 % = 169.994
  // With a purchase of 999 and no sale the net is negative, -999 × 20 %. A month without documents
  // gives 0.
  EXPECT_EQ(treasury::monthlyVat(data_.db(), 3, 2025).net, d("-199.80"));
  EXPECT_EQ(treasury::monthlyVat(data_.db(), 4, 2026).net, d("0"));
}

// One or more rows of each kind are added, some of which must not count, and each heading is
// checked before the total.
TEST_F(PayStore, TheBalanceSheetOfEveryKindOfRow) {
  EXPECT_EQ(treasury::balanceSheet(data_.db()).rbal, d("0"));
  // Stock is quantity times the first price, wherever the lot stands: 3 × 10.50 + 2 × 100 + 0 ×
  // 999 = 231.50. Using the second price would give 36 for A.
  data_.append("stk", store::stk{"A", 1, 3, d("10.50"), d("12"), kToday});
  data_.append("stk", store::stk{"B", 9, 2, d("100"), d("0"), kToday});  // a truck's lot
  data_.append("stk", store::stk{"C", 1, 0, d("999"), d("0"), kToday});
  money(1, "ENTREE", d("300"));
  money(1, "SORTIE", d("50"));
  money(2, "ENTREE", d("1000"));
  // Account 77 does not exist, so its 5000 must appear neither under cash (250) nor under bank
  // (1000).
  money(77, "ENTREE", d("5000"));  // an account gone
  data_.append("crdcln", store::crdcln{1, kToday, "CREDIT", d("400"), "C1", ""});
  data_.append("crdcln", store::crdcln{2, kToday, "PAYEE", d("150"), "C1", ""});
  data_.append("chcln", store::chcln{"1", kToday, d("80"), kToday, {}, "C1", ""});
  // The second date closes the cheque, so only the first one's 80 is still to come in. The
  // supplier's cheque below has none and counts as a debt.
  data_.append("chcln", store::chcln{"2", kToday, d("90"), kToday, kToday, "C1", ""});  // closed
  data_.append("immo", store::immo{"Camion", d("20000")});
  data_.append("crdfrn", store::crdfrn{1, kToday, "CREDIT", d("700"), "F1", ""});
  data_.append("chfrn", store::chfrn{"9", kToday, d("60"), kToday, {}, "F1", "", 2});
  // Two of the 12 instalments are paid, so 1200 × 10 / 12 = 1000 is still owed.
  data_.append("crdbnq", store::crdbnq{4, kToday, d("1200"), d("100"), 12, {}, {}});
  data_.append("detcrdbnq", store::detcrdbnq{4, "JANVIER", 2026, kToday});
  data_.append("detcrdbnq", store::detcrdbnq{4, "FEVRIER", 2026, kToday});
  const auto b = treasury::balanceSheet(data_.db());
  EXPECT_EQ(b.rstk, d("231.50"));
  EXPECT_EQ(b.rreg, d("250"));
  EXPECT_EQ(b.rreg1, d("1000"));
  EXPECT_EQ(b.rcrdcln, d("250"));
  EXPECT_EQ(b.rchcln, d("80"));
  EXPECT_EQ(b.rimmo, d("20000"));
  EXPECT_EQ(b.rcrdfrn, d("700"));
  EXPECT_EQ(b.rchfrn, d("60"));
  EXPECT_EQ(b.rcrdbnq, d("1000"));
  // What is held less what is owed: 21811.50 - 1760 = 20051.50.
  EXPECT_EQ(b.rbal, d("231.50") + d("250") + d("1000") + d("250") + d("80") + d("20000") -
                        d("700") - d("60") - d("1000"));
}

// The principal raises the bank balance and the debt by the same 1000, so the total does not move.
TEST_F(PayStore, ALoanLeavesTheTotalAsItWasAndItsDebtEndsWithTheLastInstalment) {
  money(2, "ENTREE", d("50"));
  const auto before = treasury::balanceSheet(data_.db()).rbal;
  ASSERT_FALSE(treasury::storeLoan(data_.db(), {d("1000"), "BMCE", {}, {}, d("350"), 3}));
  auto b = treasury::balanceSheet(data_.db());
  EXPECT_EQ(b.rbal, before);
  EXPECT_EQ(b.rcrdbnq, d("1000"));
  ASSERT_FALSE(treasury::storeInstalment(data_.db(), {2, "JANVIER", 2026}));
  // The debt falls by a share of the principal, 1000 × 2 / 3 = 666.67, not by the instalment of
  // 350. The instalments add up to 1050, so counting what is left of them would give 700.
  EXPECT_EQ(treasury::balanceSheet(data_.db()).rcrdbnq, d("666.67"));
  ASSERT_FALSE(treasury::storeInstalment(data_.db(), {2, "FEVRIER", 2026}));
  ASSERT_FALSE(treasury::storeInstalment(data_.db(), {2, "MARS", 2026}));
  EXPECT_EQ(treasury::balanceSheet(data_.db()).rcrdbnq, d("0"));
  // The three instalments used up the 50 + 1000 on the account, so new money is needed before a
  // fourth can be paid.
  money(2, "ENTREE", d("350"));
  ASSERT_FALSE(treasury::storeInstalment(data_.db(), {2, "AVRIL", 2026}));  // one past the count
  // One payment too many makes the number of instalments left -1. The debt has to stop at 0, or
  // the loan would count as something owned.
  EXPECT_EQ(treasury::balanceSheet(data_.db()).rcrdbnq, d("0"));
}

}  // namespace
