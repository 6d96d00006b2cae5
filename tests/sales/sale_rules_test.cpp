/*
 * Checks the sales calculations that work from stored rows or plain amounts: the next numbers, a
 * client's credit, pending cheques, a representative's balance, a commission and the price of an
 * earlier sale. The tests append rows through the fixture, then hand the opened tables to the
 * function under test. Rows of other clients or other kinds are mixed in, so that a missing filter
 * would change the expected result.
 */
#include "sales/sale_rules.h"

#include <gtest/gtest.h>

#include "tests/sales/sale_fixture.h"

namespace {

using sales_tests::amount;
using store::Decimal;

class SaleRules : public sales_tests::SaleRulesTest {
 protected:
  // Opens both tables on each call, so it sees whatever sales the test has stored by then.
  Decimal earlier(const char* code, const char* client) {
    return sales::earlierSalePrice(data_.db().open<store::vnt>(), data_.db().open<store::detvnt>(),
                                   QString::fromUtf8(code), QString::fromUtf8(client));
  }
};

TEST_F(SaleRules, NumbersFollowTheHighestOfTheirTable) {
  auto sales = data_.db().open<store::vnt>();
  auto credits = data_.db().open<store::crdcln>();
  // An empty table starts its numbering at 1.
  EXPECT_EQ(sales::nextSaleNumber(sales), 1);
  EXPECT_EQ(sales::nextCreditNumber(credits), 1);
  earlierSale(9, "C1", {});
  earlierSale(3, "C1", {});  // a lower number stored later
  // The highest number plus one: 9 + 1 = 10. Counting rows would give 3, following the last stored
  // row 4. The table opened before the two sales must show them here.
  EXPECT_EQ(sales::nextSaleNumber(sales), 10);
}

TEST_F(SaleRules, CreditChequesAndRepresentativeBalanceAreComputedFromTheirRows) {
  auto credit = [&](const char* op, const char* mont, const char* client) {
    store::crdcln row;
    row.op = QString::fromLatin1(op);
    row.mont = amount(mont);
    row.id_cln = QString::fromLatin1(client);
    data_.append(QStringLiteral("crdcln"), row);
  };
  credit("CREDIT", "300", "C1");
  credit("CREDIT", "200", "C1");
  credit("PAYEE", "200", "C1");
  credit("CREDIT", "99", "C2");
  auto credits = data_.db().open<store::crdcln>();
  // CREDIT rows add and PAYEE rows subtract: 300 + 200 - 200 = 300.
  EXPECT_EQ(sales::clientCredit(credits, QStringLiteral("C1")), Decimal(300));
  EXPECT_EQ(sales::clientCredit(credits, QStringLiteral("C9")), Decimal(0));

  auto cheque = [&](const char* client, const char* mont, QDate cashed) {
    store::chcln row;
    row.id_cln = QString::fromLatin1(client);
    row.mont_chcln = amount(mont);
    row.dtdb_chcln = QDate(2020, 1, 1);  // long past: still pending while not cashed
    row.dtok_chcln = cashed;
    data_.append(QStringLiteral("chcln"), row);
  };
  cheque("C1", "100", QDate(2026, 3, 1));
  cheque("C2", "40", QDate());
  cheque("C3", "60", QDate());
  auto cheques = data_.db().open<store::chcln>();
  EXPECT_FALSE(sales::hasPendingCheque(cheques, QStringLiteral("C1")));
  EXPECT_TRUE(sales::hasPendingCheque(cheques, QStringLiteral("C2")));
  // Only cheques with no cashing date count: 40 + 60 = 100.
  EXPECT_EQ(sales::pendingChequesTotal(cheques), Decimal(100));

  auto pay = [&](const char* op, const char* mont) {
    store::payrpr row;
    row.cin_rpr = QStringLiteral("R1");
    row.op = QString::fromLatin1(op);
    row.mont = amount(mont);
    data_.append(QStringLiteral("payrpr"), row);
  };
  pay("ENTREE", "3000");
  pay("ENTREE", "5.86");
  pay("SORTIE", "1000");
  // ENTREE less SORTIE: 3000 + 5.86 - 1000 = 2005.86.
  EXPECT_EQ(sales::representativeBalance(data_.db().open<store::payrpr>(), QStringLiteral("R1")),
            amount("2005.86"));
}

TEST_F(SaleRules, CommissionRoundsToCents) {
  // 234.56 x 2.5 % = 5.864, kept as 5.86.
  EXPECT_EQ(sales::commission(amount("234.56"), amount("2.5")), amount("5.86"));
  EXPECT_EQ(sales::commission(Decimal(200), amount("2.5")), Decimal(5));
  EXPECT_EQ(sales::commission(Decimal(200), Decimal(0)), Decimal(0));
}

TEST_F(SaleRules, TheEarlierPriceComesFromTheHighestNumberedSaleHoldingThePart) {
  earlierSale(7, "C1", {{"FLT100", "90"}, {"flt100 ", "95"}});  // its last such line
  earlierSale(3, "C1", {{"FLT100", "70"}});                     // stored later, lower number
  earlierSale(9, "C2", {{"FLT100", "120"}});                    // another client
  earlierSale(12, "C1", {{"PLQ-2", "60"}});                     // not holding the part
  earlierSale(13, "", {{"FLT100", "50"}});                      // a walk-in sale
  // Letter case and the trailing space do not matter, so sale 7 matches twice and its second line
  // gives 95.
  EXPECT_EQ(earlier("Flt100", "C1"), Decimal(95));
  EXPECT_EQ(earlier("FLT100", "C2"), Decimal(120));
  EXPECT_EQ(earlier("FLT100", "C3"), Decimal(0));
  EXPECT_EQ(earlier("FLT100", ""), Decimal(0));  // no identifier matches every walk-in sale
}

}  // namespace
