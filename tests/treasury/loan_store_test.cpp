/*
 * Checks how bank loans and their instalments are stored. Recording a loan writes a crdbnq row and
 * books the principal as money coming into the bank's account; paying an instalment writes a
 * detcrdbnq row and books the amount as money going out. The instalments left are not a stored
 * figure but the loan's count less the months paid. A loan must therefore be stored before its
 * instalments, and its principal is what funds the first of them.
 */
#include <gtest/gtest.h>

#include "tests/treasury/treasury_fixture.h"
#include "treasury/loan_store.h"

namespace {

using treasury_tests::d;
using treasury_tests::kToday;

class LoanStore : public treasury_tests::TreasuryTest {
 protected:
  // The defaults make a loan that adds up, 12 instalments of 100 for 1200, so a test changes just
  // the value it is about.
  treasury::Loan loan(const char* bank = "BMCE", const char* principal = "1200",
                      const char* instalment = "100", qint64 count = 12) {
    return {d(principal), bank, QDate(2026, 4, 1), QDate(2027, 3, 31), d(instalment), count};
  }
};

TEST_F(LoanStore, RecordsTheLoanAndItsPrincipal) {
  ASSERT_FALSE(treasury::storeLoan(data_.db(), loan()));
  const auto loans = rows<store::crdbnq>("crdbnq");
  ASSERT_EQ(loans.size(), 1u);
  EXPECT_EQ(loans[0].id_cpt, 2);
  EXPECT_EQ(loans[0].date, kToday);
  EXPECT_EQ(loans[0].mont, d("1200"));
  EXPECT_EQ(loans[0].ech, d("100"));
  EXPECT_EQ(loans[0].per, 12);
  EXPECT_EQ(loans[0].dt_db, QDate(2026, 4, 1));
  EXPECT_EQ(loans[0].dt_fn, QDate(2027, 3, 31));
  const auto book = rows<store::reg>("reg");
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0].op, "ENTREE");
  EXPECT_EQ(book[0].mont, d("1200"));
  EXPECT_EQ(book[0].id_cpt, 2);
  EXPECT_EQ(book[0].lib, QStringLiteral("Crédit banque BMCE"));
  // Unlike a fund entry or a transfer, a loan leaves no row in the audit journal.
  EXPECT_TRUE(rows<store::esp>("esp").empty());
}

// One instalment of 100 repays the loan of 100 in full, yet the bank stays barred: the existence
// of a loan row counts, not what is left on it. Another bank, CIH, is still free.
TEST_F(LoanStore, RefusesASecondLoanOnABankEvenRepaid) {
  ASSERT_FALSE(treasury::storeLoan(data_.db(), loan("BMCE", "100", "100", 1)));
  ASSERT_FALSE(treasury::storeInstalment(data_.db(), {2, "MARS", 2026}));
  const auto refused = treasury::storeLoan(data_.db(), loan());
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->title, "Attention");
  EXPECT_EQ(refused->text, QStringLiteral("Banque déja bénificiaire d'un crédit"));
  EXPECT_FALSE(treasury::storeLoan(data_.db(), loan("CIH")));
}

// A loan needs a principal, an instalment and a count above 0, and an account that is a bank,
// which CAISSE is not. None of the refusals may leave a loan row or a movement.
TEST_F(LoanStore, RefusesWhatCouldNeverBeRepaid) {
  EXPECT_EQ(treasury::storeLoan(data_.db(), loan("BMCE", "0"))->text, treasury::kBadAmount);
  EXPECT_EQ(treasury::storeLoan(data_.db(), loan("BMCE", "1200", "0"))->text, treasury::kBadAmount);
  EXPECT_TRUE(treasury::storeLoan(data_.db(), loan("BMCE", "1200", "100", 0)));
  EXPECT_TRUE(treasury::storeLoan(data_.db(), loan("CAISSE")));
  EXPECT_TRUE(rows<store::crdbnq>("crdbnq").empty());
  EXPECT_TRUE(rows<store::reg>("reg").empty());
}

// A month is taken once per year: AVRIL 2026 is refused the second time while AVRIL 2027 passes.
// The count of 2 gives 2, then 0 after two payments, then -1 after a third. MAI 2027 also lies
// after the loan's end date, so neither the dates nor the count limit what is accepted.
TEST_F(LoanStore, PaysEachMonthOfAYearOnce) {
  ASSERT_FALSE(treasury::storeLoan(data_.db(), loan("BMCE", "1200", "100", 2)));
  EXPECT_EQ(treasury::loanOf(data_.db(), 2)->remaining, 2);
  ASSERT_FALSE(treasury::storeInstalment(data_.db(), {2, "AVRIL", 2026}));
  const auto paid = rows<store::detcrdbnq>("detcrdbnq");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].id_cpt, 2);
  EXPECT_EQ(paid[0].moi, "AVRIL");
  EXPECT_EQ(paid[0].an, 2026);
  EXPECT_EQ(paid[0].date, kToday);
  const auto book = rows<store::reg>("reg");
  ASSERT_EQ(book.size(), 2u);
  EXPECT_EQ(book[1].num, 2);
  EXPECT_EQ(book[1].op, "SORTIE");
  EXPECT_EQ(book[1].mont, d("100"));
  EXPECT_EQ(book[1].lib, QStringLiteral("Paiement échéance crédit banque  Mois AVRIL 2026"));

  const auto twice = treasury::storeInstalment(data_.db(), {2, "AVRIL", 2026});
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->title, "Information");
  EXPECT_EQ(twice->text, QStringLiteral("Echénce déja exploitée"));
  ASSERT_FALSE(treasury::storeInstalment(data_.db(), {2, "AVRIL", 2027}));
  EXPECT_EQ(treasury::loanOf(data_.db(), 2)->remaining, 0);
  // A payment past the count is still taken.
  ASSERT_FALSE(treasury::storeInstalment(data_.db(), {2, "MAI", 2027}));
  EXPECT_EQ(treasury::loans(data_.db()).at(0).remaining, -1);

  // These three are refused for a month name that is not in the French list, a year of two digits,
  // and an account that has no loan.
  EXPECT_TRUE(treasury::storeInstalment(data_.db(), {2, "MAY", 2027}));
  EXPECT_TRUE(treasury::storeInstalment(data_.db(), {2, "JUIN", 27}));
  EXPECT_TRUE(treasury::storeInstalment(data_.db(), {4, "JUIN", 2027}));
}

// The principal of 150 is all the bank holds. The first instalment of 100 leaves 50, so the second
// is refused.
TEST_F(LoanStore, AnInstalmentAboveTheBalanceIsRefused) {
  ASSERT_FALSE(treasury::storeLoan(data_.db(), loan("BMCE", "150", "100", 2)));
  // instalmentFunds gives the funds answer for a loan without paying anything. storeInstalment
  // makes the same check itself, so a caller that skips the question is still refused.
  ASSERT_FALSE(treasury::instalmentFunds(data_.db(), treasury::loanOf(data_.db(), 2)->loan));
  ASSERT_FALSE(treasury::storeInstalment(data_.db(), {2, "JANVIER", 2026}));
  const auto refused = treasury::instalmentFunds(data_.db(), treasury::loanOf(data_.db(), 2)->loan);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, store::kNoFundsAtBank);
  EXPECT_EQ(treasury::storeInstalment(data_.db(), {2, "FEVRIER", 2026})->text,
            store::kNoFundsAtBank);
  EXPECT_EQ(rows<store::detcrdbnq>("detcrdbnq").size(), 1u);
}

TEST_F(LoanStore, LoansOfAccountsGoneAreNotListed) {
  ASSERT_FALSE(treasury::storeLoan(data_.db(), loan("BMCE")));
  ASSERT_FALSE(treasury::storeLoan(data_.db(), loan("CIH")));
  // Only the account row of CIH is deleted; the loan on it was stored just before. The list must
  // leave that loan out, as it has no bank name to show.
  data_.db().write(
      [&] { data_.db().open<store::cpt>().deleteWhere(store::where(&store::cpt::id_cpt, 4)); });
  const auto listed = treasury::loans(data_.db());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].bankName, "BMCE");
  EXPECT_EQ(listed[0].remaining, 12);
}

}  // namespace
