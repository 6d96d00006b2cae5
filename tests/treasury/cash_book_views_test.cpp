/*
 * Fills a small cash book around the period 1 to 5 March 2026 and checks the totals, opening
 * balances and account extracts worked out from it. Each row of the fixture tests one boundary or
 * one kind of account, so the expected figures can be added up by hand from the constructor. The
 * last two tests need no data and check the layout choice and the period check alone.
 */
#include <gtest/gtest.h>

#include "tests/treasury/treasury_fixture.h"
#include "treasury/cash_book_views.h"

namespace {

using treasury_tests::d;

class CashBookViews : public treasury_tests::TreasuryTest {
 protected:
  const QDate from{2026, 3, 1};
  const QDate to{2026, 3, 5};

  CashBookViews() {
    // Accounts 1 and 3 count as cash and 2 as bank in the totals below; 0 and 9 match no account.
    money(1, "ENTREE", d("1000"), from.addDays(-1));  // the day before: opening balance
    money(2, "ENTREE", d("500"), from.addDays(-3));
    money(2, "SORTIE", d("50"), from.addDays(-2));
    money(1, "SORTIE", d("10"), from);  // both bounds are inside
    money(2, "ENTREE", d("20"), to);
    money(3, "ENTREE", d("7"), QDate(2026, 3, 3));
    money(0, "ENTREE", d("900"), QDate(2026, 3, 3));  // no account
    money(9, "SORTIE", d("800"), from.addDays(-1));   // an account deleted
    money(1, "ENTREE", d("3"), to.addDays(1));
  }
};

TEST_F(CashBookViews, GlobalViewSumsByKindAndLeavesUnknownAccountsOut) {
  const auto p = treasury::cashBookPeriod(data_.db(), from, to);
  ASSERT_EQ(p.rows.size(), 3u);
  // Rows keep the order of the book, not that of dates or names: the 5th comes before the 3rd,
  // CAISSE before AAA CAISSE.
  EXPECT_EQ(p.rows[0].date, from);
  EXPECT_EQ(p.rows[0].lib_cpt, "CAISSE");
  EXPECT_EQ(p.rows[0].vnt_cpt, "NUMERAIRE");
  EXPECT_EQ(p.rows[1].date, to);
  EXPECT_EQ(p.rows[2].lib_cpt, "AAA CAISSE");
  // Opening cash is 1000, untouched by the 800 taken from account 9; opening bank is 500 - 50 =
  // 450.
  EXPECT_EQ(p.repn, d("1000"));
  EXPECT_EQ(p.repb, d("450"));
  EXPECT_EQ(p.entn, d("7"));
  EXPECT_EQ(p.sortn, d("10"));
  EXPECT_EQ(p.entb, d("20"));
  EXPECT_EQ(p.sortb, d("0"));
  // The balance of the whole book counts every row, known account or not.
  EXPECT_EQ(
      treasury::cashBookBalance(data_.db()),
      d("1000") + d("500") - d("50") - d("10") + d("20") + d("7") + d("900") - d("800") + d("3"));
}

TEST_F(CashBookViews, AStartAfterEveryRowGivesOpeningBalancesOverTheWholeBook) {
  const auto p = treasury::cashBookPeriod(data_.db(), QDate(2027, 1, 1), QDate(2027, 1, 2));
  EXPECT_TRUE(p.rows.empty());
  // Cash comes to 1000 and bank to 500 - 50 + 20 = 470; accounts 0 and 9 stay out here too.
  EXPECT_EQ(p.repn, d("1000") - d("10") + d("7") + d("3"));
  EXPECT_EQ(p.repb, d("470"));
}

TEST_F(CashBookViews, AccountExtractHoldsOnlyTheAccountsPeriod) {
  const auto lines = treasury::accountPeriod(data_.db(), 1, from, to.addDays(1));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].mont, d("10"));
  EXPECT_EQ(lines[1].mont, d("3"));
  EXPECT_TRUE(treasury::accountPeriod(data_.db(), 0, from, to).empty());
  // The 800 row lies within these dates, yet an account that no longer exists gives an empty
  // extract.
  EXPECT_TRUE(treasury::accountPeriod(data_.db(), 9, from.addDays(-5), to).empty());
}

TEST(JournalLayout, AMultipleOfTwelveRowsTakesTheSecondLayout) {
  // Zero is a multiple of twelve, so an empty journal takes this layout as well.
  for (qint64 n : {0, 12, 24}) EXPECT_EQ(treasury::journalLayout(n), "journal1") << n;
  for (qint64 n : {1, 11, 13}) EXPECT_EQ(treasury::journalLayout(n), "journal") << n;
}

TEST(PeriodTest, EmptyOrInvertedPeriodsAreRefused) {
  // A period of one day is valid: only an end before the start is inverted.
  EXPECT_FALSE(treasury::periodTest(QDate(2026, 3, 1), QDate(2026, 3, 1)));
  EXPECT_EQ(treasury::periodTest(QDate(2026, 3, 2), QDate(2026, 3, 1))->text, "Période non valide");
  EXPECT_TRUE(treasury::periodTest(QDate(), QDate(2026, 3, 1)));
  EXPECT_TRUE(treasury::periodTest(QDate(2026, 3, 1), QDate()));
}

}  // namespace
