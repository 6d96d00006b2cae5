/*
 * Checks the rules for purchase orders directly on the store, with no window: numbering, merging
 * of lines, totals, refusals, deletion and the price hint. An order is a header row in nbcmd plus
 * its lines in bcmd, and adding or removing lines has to keep the header's total equal to their
 * sum. The tests call addOrderLine through the fixture and read both tables back. The last two
 * tests store purchases instead and ask for the latest price paid to a supplier.
 */
#include <gtest/gtest.h>

#include "purchasing/purchase_orders.h"
#include "purchasing/purchase_part_lookup.h"
#include "tests/purchasing/papers_fixture.h"

namespace {

using purchasing::OrderLineEntry;
using purchasing_tests::kToday;
using store::Decimal;

// Shortens the calls to addOrderLine. The stored flag tells whether the order already has a line
// of its own in the store: false starts an order, true adds to the one numbered.
class PurchaseOrders : public purchasing_tests::PapersRulesTest {
 protected:
  OrderLineEntry entry(qint64 order, bool stored, const char* code, const char* price,
                       qint64 quantity) {
    // Filled by position, so it depends on the field order of OrderLineEntry. The supplier and
    // part name are fixed: a PLQ-2 line also carries the name FILTRE, which these tests do not
    // check.
    return {order,
            stored,
            QStringLiteral("ALPHA"),
            QString::fromLatin1(code),
            QStringLiteral("FILTRE"),
            decimal(price),
            quantity};
  }
  purchasing::OrderLineOutcome add(qint64 order, bool stored, const char* code, const char* price,
                                   qint64 quantity) {
    return purchasing::addOrderLine(data_.db(), entry(order, stored, code, price, quantity));
  }
};

TEST_F(PurchaseOrders, TheFirstOrderIsOneAndTheNumberIsTakenByItsFirstLine) {
  EXPECT_EQ(purchasing::proposedOrderNumber(data_.db()), 1);
  // Asked twice on purpose: proposing a number does not reserve it, so the answer stays 1 until a
  // line is stored.
  EXPECT_EQ(purchasing::proposedOrderNumber(data_.db()), 1);
  const auto outcome = add(1, false, "FLT-1", "12.50", 4);
  ASSERT_FALSE(outcome.refusal);
  EXPECT_EQ(outcome.order, 1);
  // 4 x 12.50 = 50, which is also the total written to the header.
  EXPECT_EQ(outcome.total, 50);
  const auto headers = rows<store::nbcmd>("nbcmd");
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].num_bcmd, 1);
  EXPECT_EQ(headers[0].date, kToday);
  EXPECT_EQ(headers[0].nom_frn, QStringLiteral("ALPHA"));
  EXPECT_EQ(headers[0].mont_bcmd, 50);
  EXPECT_EQ(purchasing::proposedOrderNumber(data_.db()), 2);
}

TEST_F(PurchaseOrders, TheSamePartAndPriceIsOneLineAnotherPriceASecondOne) {
  add(1, false, "FLT-1", "10", 2);
  // The trailing spaces are ignored when codes are compared, so this joins the first line: 2 + 3 =
  // 5 pieces at 10, or 50. The next call has another price and opens a second line of 11, making
  // 61.
  add(1, true, "FLT-1  ", "10", 3);
  const auto outcome = add(1, true, "FLT-1", "11", 1);
  const auto lines = purchasing::orderLines(data_.db(), 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].qte, 5);
  EXPECT_EQ(lines[0].tot, 50);
  EXPECT_EQ(lines[1].qte, 1);
  EXPECT_EQ(lines[1].pu, 11);
  EXPECT_EQ(outcome.total, 61);
  EXPECT_EQ(rows<store::nbcmd>("nbcmd")[0].mont_bcmd, 61);
  EXPECT_EQ(rows<store::nbcmd>("nbcmd").size(), 1u);

  // Removal goes by part code alone, so both the line at 10 and the line at 11 disappear, and the
  // returned total is 0.
  EXPECT_EQ(purchasing::removeOrderPart(data_.db(), 1, "FLT-1"), 0);
  EXPECT_TRUE(purchasing::orderLines(data_.db(), 1).empty());
  const auto headers = rows<store::nbcmd>("nbcmd");
  ASSERT_EQ(headers.size(), 1u);  // the header stays, at 0
  EXPECT_EQ(headers[0].mont_bcmd, 0);
}

// The same part stands in both orders, so removal must match the order number as well as the code.
// Order 2 drops from 34 to 4, while order 1 keeps its 20.
TEST_F(PurchaseOrders, ALineInAnotherOrderIsLeftAlone) {
  add(1, false, "FLT-1", "10", 2);
  add(2, false, "FLT-1", "10", 3);
  add(2, true, "PLQ-2", "4", 1);
  purchasing::removeOrderPart(data_.db(), 2, "FLT-1");
  const auto first = purchasing::orderLines(data_.db(), 1);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].qte, 2);
  EXPECT_EQ(purchasing::orderHeader(data_.db(), 1)->mont_bcmd, 20);
  EXPECT_EQ(purchasing::orderHeader(data_.db(), 2)->mont_bcmd, 4);
}

TEST_F(PurchaseOrders, AnOrderStartedWhileAnotherStationTookItsNumberTakesTheNextOne) {
  // Both stations were proposed 1; the other one stored its first line first.
  add(1, false, "PLQ-2", "4", 1);
  // With stored false, the 1 passed in is only a proposal. As a header 1 exists by now, the line
  // opens order 2 instead of joining the other station's order, and the caller must go on with the
  // number in the outcome.
  const auto outcome = add(1, false, "FLT-1", "10", 2);
  EXPECT_EQ(outcome.order, 2);
  EXPECT_EQ(purchasing::orderLines(data_.db(), 1).size(), 1u);
  EXPECT_EQ(purchasing::orderLines(data_.db(), 2).size(), 1u);
  EXPECT_EQ(purchasing::orderNumbers(data_.db()), (std::vector<qint64>{1, 2}));
  // Once stored, an order adds to its own number.
  EXPECT_EQ(add(2, true, "FLT-1", "10", 1).order, 2);
}

TEST_F(PurchaseOrders, AmountsThatDoNotFitAMoneyFieldAreRefusedAndNothingIsWritten) {
  // Brings the order to 99999999999.99, so that even a small valid line goes over the limit.
  add(1, false, "FLT-1", "99999999999.99", 1);
  struct Case {
    const char* price;
    qint64 quantity;
  };
  // Each case starts from the same full order. Two 50000000000 make 100000000000, which has 12
  // digits; 1 x 1 fits as a line but takes the order to 100000000000.99. A price or quantity of 0
  // is refused with the same message.
  const Case cases[] = {
      {"99999999999.99", 9'999'999'999},  // the product overflows every amount
      {"50000000000", 2},                 // the line total passes 11 digits
      {"1", 1},                           // the order total passes 11 digits
      {"0", 1},
      {"5", 0},
  };
  for (const auto& c : cases) {
    const auto outcome = add(1, true, "PLQ-2", c.price, c.quantity);
    ASSERT_TRUE(outcome.refusal) << c.price << " x " << c.quantity;
    EXPECT_EQ(outcome.refusal->text, QStringLiteral("    Montant non valide   "));
    EXPECT_EQ(outcome.refusal->title, QStringLiteral("Avertissement"));
  }
  // Only the first line remains and its header is unchanged, so a refusal leaves neither a line
  // nor a changed total.
  EXPECT_EQ(rows<store::bcmd>("bcmd").size(), 1u);
  EXPECT_EQ(rows<store::nbcmd>("nbcmd")[0].mont_bcmd, decimal("99999999999.99"));
}

TEST_F(PurchaseOrders, DeletingTheHighestOrderMakesItsNumberTheNextProposed) {
  add(1, false, "FLT-1", "10", 2);
  add(2, false, "FLT-1", "10", 3);
  add(2, true, "PLQ-2", "1", 3);
  purchasing::deleteOrder(data_.db(), 2);
  EXPECT_TRUE(purchasing::orderLines(data_.db(), 2).empty());
  EXPECT_FALSE(purchasing::orderHeader(data_.db(), 2));
  EXPECT_EQ(purchasing::orderLines(data_.db(), 1).size(), 1u);
  // The proposal follows the highest order still stored: with 2 deleted and 1 left, 2 is offered
  // again.
  EXPECT_EQ(purchasing::proposedOrderNumber(data_.db()), 2);
}

TEST_F(PurchaseOrders, ThePriceHintCountsCancelledPurchasesOnlyWhenAsked) {
  purchase({.number = 1, .supplier = "F1", .total = 10});
  purchase({.number = 2, .supplier = "F1", .total = 10, .cancelled = true});
  purchase({.number = 3, .supplier = "F2", .total = 10});
  purchaseLine(1, "FLT-1", 1, "10");
  purchaseLine(2, "FLT-1", 1, "12");
  purchaseLine(3, "FLT-1", 1, "99");
  const auto purchases = data_.db().open<store::acht>();
  const auto lines = data_.db().open<store::detacht>();
  using purchasing::CancelledPurchases;
  // Purchase 2 is the later one but is cancelled, so by default the hint falls back to the 10 of
  // purchase 1. Purchase 3 belongs to F2, and its 99 must not show up for F1.
  EXPECT_EQ(purchasing::lastPurchasePrice(purchases, lines, "FLT-1", "F1"), 10);
  EXPECT_EQ(
      purchasing::lastPurchasePrice(purchases, lines, "FLT-1", "F1", CancelledPurchases::Count),
      12);
  // A part never bought from the supplier gives 0 rather than an error.
  EXPECT_EQ(
      purchasing::lastPurchasePrice(purchases, lines, "PLQ-2", "F1", CancelledPurchases::Count), 0);
}

// The supplier's highest purchase number counts, wherever it stands in the table, and its last
// line of the part (codes compared trimmed, case ignored).
TEST_F(PurchaseOrders, ThePriceHintIsTheLastLineOfTheSuppliersHighestPurchase) {
  // Purchase 7 is stored before 4, and the line at 12 of purchase 4 is stored after those of 7.
  // Taking the last row of either table would therefore give the wrong price; the expected 21 is
  // the second FLT-1 line of purchase 7.
  purchase({.number = 7, .supplier = "F1", .total = 10});
  purchase({.number = 4, .supplier = "F1", .total = 10});
  purchase({.number = 9, .supplier = "F2", .total = 10});
  purchaseLine(4, "FLT-1", 1, "11");
  purchaseLine(7, "FLT-1", 1, "20");
  purchaseLine(7, " flt-1", 1, "21");
  purchaseLine(7, "FLT-10", 1, "30");
  purchaseLine(4, "FLT-1", 1, "12");
  purchaseLine(9, "FLT-1", 1, "99");
  const auto purchases = data_.db().open<store::acht>();
  const auto lines = data_.db().open<store::detacht>();
  // F3 has no purchases and gives 0. FLT gives 0 and FLT-10 its own 30, so a code must match whole
  // and not by its beginning.
  const struct {
    const char* code;
    const char* supplier;
    int price;
  } cases[] = {{"FLT-1", "F1", 21}, {"Flt-1 ", "F1", 21}, {"FLT-1", "F2", 99},
               {"FLT-1", "F3", 0},  {"FLT-10", "F1", 30}, {"FLT", "F1", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(purchasing::lastPurchasePrice(purchases, lines, QString::fromLatin1(c.code),
                                            QString::fromLatin1(c.supplier)),
              c.price)
        << c.code << " " << c.supplier;
  }
}

}  // namespace
