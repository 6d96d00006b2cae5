#include <gtest/gtest.h>

#include "invoicing/voucher_sale.h"
#include "store/clock.h"
#include "tests/invoicing/voucher_fixture.h"

namespace invoicing_tests {
namespace {

using invoicing::InvoiceLine;
using invoicing::VoucherSale;

class VoucherSaleTest : public VoucherShop<sales_tests::SaleRulesTest> {
 protected:
  store::Database& db() { return data_.db(); }

  std::vector<store::bon> counterVouchersOf(QDate day) {
    return invoicing::pendingVouchers(db().open<store::bon>(), [&](const store::bon& b) {
      return b.tpe_cln == 2 && b.date_bon == day;
    });
  }
  std::vector<InvoiceLine> linesOf(const std::vector<store::bon>& vouchers) {
    return invoicing::voucherLines(db().open<store::detbon>(), db().open<store::pce>(), vouchers);
  }
  static std::vector<qint64> numbers(const std::vector<store::bon>& vouchers) {
    std::vector<qint64> n;
    for (const auto& b : vouchers) n.push_back(b.num_bon);
    return n;
  }
  // A day validation of what the load found: the whole total in cash on CAISSE.
  VoucherSale validation(const std::vector<store::bon>& vouchers) {
    VoucherSale s;
    s.vouchers = numbers(vouchers);
    s.lines = linesOf(vouchers);
    s.payment.advance = invoicing::linesTotal(s.lines);
    s.payment.cashAccount = QStringLiteral("CAISSE");
    s.cashLabel = [](qint64) { return invoicing::dayTakingsLabel(); };
    return s;
  }
};

const QDate kDay(2026, 3, 8);

TEST_F(VoucherSaleTest, TheDayValidationTakesThePendingCounterVouchersOfTheDayInVoucherOrder) {
  voucher(12, 2, kDay, "", "", 0, 0, "999");  // a stale total: the sale recomputes it
  voucher(13, 2, kDay, "", "", 0, 1);         // exploited already
  voucher(15, 2, kDay, "", "", 1);
  voucher(16, 2, kDay.addDays(-1));            // another day
  voucher(17, 1, kDay, "C1", "BC7");           // another kind
  lines(15, {{"plq-2 ", 1, "50", "0"}});       // voucher 15's line stands first in detbon
  lines(12, {{"FLT100", 3, "100", "10"}, {"PLQ-2", 2, "12.25", "5"}});
  lines(13, {{"FLT100", 1, "100", "0"}});
  lines(16, {{"FLT100", 1, "100", "0"}});

  const auto found = counterVouchersOf(kDay);
  ASSERT_EQ(numbers(found), (std::vector<qint64>{12, 15}));
  const auto taken = linesOf(found);
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].cd_pce.trimmed(), "FLT100");
  EXPECT_EQ(taken[0].tot, amount("270"));
  EXPECT_EQ(taken[0].lib_pce, "FILTRE A HUILE");  // from the parts, not the voucher line
  EXPECT_EQ(taken[1].tot, amount("23.28"));
  EXPECT_EQ(taken[2].num_bon, 15);
  EXPECT_EQ(taken[2].lib_pce, "PLAQUETTE");  // found by code trimmed and upper-cased

  const auto outcome = invoicing::storeVoucherSale(db(), validation(found));
  ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  EXPECT_EQ(outcome.number, 1);
  const auto sale = rows<store::vnt>("vnt");
  ASSERT_EQ(sale.size(), 1u);
  EXPECT_EQ(sale[0].mont_vnt, amount("343.28"));
  EXPECT_EQ(sale[0].av_vnt, amount("343.28"));
  EXPECT_EQ(sale[0].date_vnt, kToday);
  EXPECT_EQ(sale[0].id_dpt, 0);
  EXPECT_TRUE(sale[0].id_cln.trimmed().isEmpty());
  const auto saleLines = rows<store::detvnt>("detvnt");
  ASSERT_EQ(saleLines.size(), 3u);
  EXPECT_EQ(saleLines[2].cd_pce.trimmed(), "plq-2");  // the code as the voucher holds it
  EXPECT_EQ(exploited(), (std::vector<qint64>{12, 13, 15}));
  const auto cash = rows<store::reg>("reg");
  ASSERT_EQ(cash.size(), 1u);
  EXPECT_EQ(cash[0].lib.trimmed(), "Recette journée du : 10/03/2026");
  EXPECT_EQ(cash[0].op.trimmed(), "ENTREE");
  EXPECT_EQ(cash[0].id_cpt, 1);
  EXPECT_EQ(cash[0].mont, amount("343.28"));
  const auto audit = rows<store::esp>("esp");
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit[0].action.trimmed(), "Facture de vente N° :1");
  // The counter voucher with an invoice request keeps it when the day validation takes it.
  EXPECT_EQ(rows<store::bon>("bon")[2].fact, 1);
}

struct StoreCase {
  const char* name;
  std::vector<Line> lines;
  const char* total;
  bool cashRow;
};

class VoucherSaleCases : public VoucherSaleTest,
                         public ::testing::WithParamInterface<StoreCase> {};

TEST_P(VoucherSaleCases, TheTotalIsTheSumOfTheRoundedLineValues) {
  const StoreCase& c = GetParam();
  voucher(1, 2, kDay);
  lines(1, c.lines);
  const auto outcome = invoicing::storeVoucherSale(db(), validation(counterVouchersOf(kDay)));
  ASSERT_FALSE(outcome.refusal);
  EXPECT_EQ(rows<store::vnt>("vnt")[0].mont_vnt, amount(c.total));
  EXPECT_EQ(rows<store::reg>("reg").size(), c.cashRow ? 1u : 0u);
  EXPECT_EQ(exploited(), (std::vector<qint64>{1}));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, VoucherSaleCases,
    ::testing::Values(StoreCase{"ThreeAt1225Less5", {{"PLQ-2", 3, "12.25", "5"}}, "34.91", true},
                      StoreCase{"ZeroTotalNoCashRow", {{"PLQ-2", 2, "0", "0"}}, "0", false},
                      StoreCase{"QuantityZeroLine", {{"PLQ-2", 0, "50", "0"}, {"FLT100", 1, "10", "0"}},
                                "10", true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(VoucherSaleTest, CashRowNumberIsTheHighestPlusOneWhenTheLastRowIsNotTheHighest) {
  store::reg high;
  high.num = 40;
  high.lib = QStringLiteral("X");
  data_.append(QStringLiteral("reg"), high);
  store::reg low;
  low.num = 7;
  low.lib = QStringLiteral("Y");
  data_.append(QStringLiteral("reg"), low);
  voucher(1, 2, kDay);
  lines(1, {{"PLQ-2", 1, "50", "0"}});
  ASSERT_FALSE(invoicing::storeVoucherSale(db(), validation(counterVouchersOf(kDay))).refusal);
  EXPECT_EQ(rows<store::reg>("reg").back().num, 41);
}

TEST_F(VoucherSaleTest, AVoucherStoredAfterTheLoadIsNotTaken) {
  voucher(1, 2, kDay);
  lines(1, {{"PLQ-2", 1, "50", "0"}});
  const auto sale = validation(counterVouchersOf(kDay));
  voucher(2, 2, kDay);
  lines(2, {{"FLT100", 1, "100", "0"}});
  ASSERT_FALSE(invoicing::storeVoucherSale(db(), sale).refusal);
  EXPECT_EQ(exploited(), (std::vector<qint64>{1}));
  EXPECT_EQ(rows<store::detvnt>("detvnt").size(), 1u);
}

TEST_F(VoucherSaleTest, AVoucherTakenMeanwhileByAnotherCopyRefusesTheWholeStore) {
  voucher(1, 2, kDay);
  voucher(2, 2, kDay);
  lines(1, {{"PLQ-2", 1, "50", "0"}});
  lines(2, {{"FLT100", 1, "100", "0"}});
  const auto sale = validation(counterVouchersOf(kDay));
  // Another workstation invoices voucher 2 meanwhile.
  db().write([&] {
    db().open<store::bon>().replaceWhere(store::where(&store::bon::num_bon, 2),
                                         [](store::bon& b) { b.exp = 1; });
  });
  const auto before = snapshot();
  const auto outcome = invoicing::storeVoucherSale(db(), sale);
  ASSERT_TRUE(outcome.refusal);
  EXPECT_EQ(outcome.refusal->title, "Avertissement");
  EXPECT_EQ(outcome.refusal->text, "Bon N° 2 déjà exploité : rien n'est enregistré");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(VoucherSaleTest, AVoucherWithoutALineIsMarkedWithTheOthers) {
  voucher(1, 2, kDay);
  voucher(2, 2, kDay);  // no line (older files)
  lines(1, {{"PLQ-2", 1, "50", "0"}});
  ASSERT_FALSE(invoicing::storeVoucherSale(db(), validation(counterVouchersOf(kDay))).refusal);
  EXPECT_EQ(exploited(), (std::vector<qint64>{1, 2}));
}

}  // namespace
}  // namespace invoicing_tests
