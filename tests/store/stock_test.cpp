/*
 * Exercises the rules for stock lots on a table file in a temporary folder: net prices, receipts,
 * take-outs by age or by lot identity, moves, exchanges, carry-forward and sale prices. The
 * fixtures share a fixed clock, a database and one open lot table. A test seeds rows through add,
 * runs the store function inside db.write, and reads the outcome back as quantities in table
 * order. Expected vectors and at(i) therefore depend on the order in which rows were appended. The
 * last part compares document operations with a plain scan over thousands of lots.
 */
#include "store/stock.h"

#include <gtest/gtest.h>

#include "store/clock.h"
#include "store/database.h"
#include "store/text.h"
#include "tests/support/temp_folder.h"

using store::Decimal;
using store::stk;

namespace {

// The parse result is dereferenced unchecked, so the text has to be a well-formed decimal.
Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Both dates lie before the fixture clock's 10 April 2026, so a lot that was re-dated can be told
// from one that kept its date.
const QDate kMarch1(2026, 3, 1);
const QDate kFeb1(2026, 2, 1);

class StockTest : public ::testing::Test {
 protected:
  // The table has to exist before it is opened, and the clock is set first so that operations in
  // the tests see a fixed day.
  void SetUp() override {
    store::setClock(&clock);
    db.create<stk>();
    lots = db.open<stk>();
  }
  // The clock was handed over by address and is a member of the fixture, so it is withdrawn here,
  // before the member is destroyed.
  void TearDown() override { store::setClock(nullptr); }

  // Appends a raw row without going through the receipt rules. That lets a test build lots a
  // receipt would have merged, and lots that are empty, below zero or of any date.
  void add(const char* code, qint64 depot, qint64 qte, const char* pu, const char* pv, QDate date) {
    db.write([&] { lots.append(stk{QString::fromLatin1(code), depot, qte, d(pu), d(pv), date}); });
  }
  // Gives the quantities in table order, one per row, so an unexpected extra lot shows up as well
  // as a wrong quantity.
  std::vector<qint64> quantities() {
    std::vector<qint64> q;
    for (const auto& l : lots.select()) q.push_back(l.qte);
    return q;
  }

  // Receipts that date a lot take this day, 2026-04-10, unless a test moves the clock.
  store::FixedClock clock{QDateTime(QDate(2026, 4, 10), QTime(9, 0))};
  // Declared before db because db's initializer asks it for the path; being destroyed after db, it
  // also outlives the open table.
  testing_support::TempFolder folder;
  store::Database db{folder.path(), store::Database::Options{false}};
  store::Table<stk> lots;
};

// The half cases decide the rule: 0.05 at 50 % is 0.025 and 250 at 99.99 % is 0.025, and both must
// give 0.03, where rounding half to even would give 0.02. 19.99 at 12.5 % is 17.49125, which goes
// down to 17.49.
TEST(StockRules, NetUnitPriceRoundsHalfAwayFromZero) {
  struct Case {
    const char* gross;
    const char* discount;
    const char* net;
  } cases[] = {{"100", "10", "90.00"},  {"90", "0", "90.00"},   {"19.99", "12.5", "17.49"},
               {"10", "33.33", "6.67"}, {"0.05", "50", "0.03"}, {"250", "99.99", "0.03"},
               {"12.34", "0", "12.34"}};
  for (const auto& c : cases) {
    // Comparing the text also pins the two decimals: 100 at 10 % has to print as 90.00, not 90.
    EXPECT_EQ(store::netUnitPrice(d(c.gross), d(c.discount)).toString(), c.net)
        << c.gross << " at " << c.discount << " %";
  }
}

// The value is not built from the rounded unit price: 3 x 19.99 x 0.875 is 52.47375, while 3 x
// 17.49 would give 52.47.
TEST(StockRules, LineValueIsExact) {
  EXPECT_EQ(store::lineValue(3, d("19.99"), d("12.5")), d("52.47375"));
  EXPECT_EQ(store::lineValue(2, d("100"), d("0")), d("200"));
  EXPECT_EQ(store::lineValue(0, d("100"), d("10")), d("0"));
}

// 100 at 10 % and 90 at 0 % both come to 90.00, and the net price, not the gross one, identifies
// the lot. The second receipt therefore adds 3 to the 5 already there.
TEST_F(StockTest, TwoPurchasesAtOneNetPriceEnterOneLot) {
  db.write([&] {
    store::receiveIntoLot(lots, "P1", store::netUnitPrice(d("100"), d("10")), 1, 5, d("100"));
  });
  // Two days later, so the date check below shows that the second receipt re-dated the lot.
  clock.set(QDateTime(QDate(2026, 4, 12), QTime(9, 0)));
  db.write([&] {
    store::receiveIntoLot(lots, "P1", store::netUnitPrice(d("90"), d("0")), 1, 3, d("90"));
  });
  ASSERT_EQ(lots.size(), 1);
  const stk lot = lots.at(0);
  EXPECT_EQ(lot.qte, 8);
  EXPECT_EQ(lot.pu, d("90"));
  EXPECT_EQ(lot.pv, d("100"));  // the first gross price stays
  EXPECT_EQ(lot.date, QDate(2026, 4, 12));
}

// Code, net price and depot together pick the lot. The first receipt opens a lot at 90, 5 %
// discount opens one at 95, and depot 2 opens a third at 90. The last receipt, with its code in
// lower case and a trailing blank, finds the first lot again and makes it 5 + 1 = 6.
TEST_F(StockTest, ANewLotForAnotherNetPriceOrDepot) {
  db.write([&] {
    store::receiveIntoLot(lots, "P1", store::netUnitPrice(d("100"), d("10")), 1, 5, d("100"));
    store::receiveIntoLot(lots, "P1", store::netUnitPrice(d("100"), d("5")), 1, 2, d("100"));
    store::receiveIntoLot(lots, "P1", store::netUnitPrice(d("100"), d("10")), 2, 4, d("100"));
    store::receiveIntoLot(lots, "p1 ", store::netUnitPrice(d("100"), d("10")), 1, 1, d("100"));
  });
  ASSERT_EQ(lots.size(), 3);
  EXPECT_EQ(quantities(), (std::vector<qint64>{6, 2, 4}));
  EXPECT_EQ(lots.at(1).pu, d("95"));
  EXPECT_EQ(lots.at(2).id_dpt, 2);
}

// An emptied lot stays in the table and is used again when its code, net price and depot come
// back. No second row appears, and the date moves from February to the clock's day.
TEST_F(StockTest, AReceiptIntoAnEmptyLotRedatesIt) {
  add("P1", 1, 0, "90", "100", kFeb1);
  // No gross price is passed here, and the lot's pv of 100 has to survive that.
  db.write([&] { store::receiveIntoLot(lots, "P1", d("90"), 1, 4); });
  ASSERT_EQ(lots.size(), 1);
  EXPECT_EQ(lots.at(0).qte, 4);
  EXPECT_EQ(lots.at(0).date, QDate(2026, 4, 10));
  EXPECT_EQ(lots.at(0).pv, d("100"));
}

// A receipt without a gross price opens a lot with pv 0. The proposed price then has nothing to
// add to pu, so 75.50 comes back unchanged.
TEST_F(StockTest, ATransferLotHasNoGrossPriceSoItsProposedPriceIsItsNetPrice) {
  db.write([&] { store::receiveIntoLot(lots, "P1", d("75.50"), 3, 2); });
  EXPECT_EQ(lots.at(0).pv, d("0"));
  EXPECT_EQ(store::proposedSalePrice(lots, "P1"), d("75.50"));
}

// Each receipt must see the lots left by the ones before it. The first P2 line opens a lot with 4.
// The second, at 10.001, is rounded to 10.00 and must find that new lot, giving 9 instead of a
// second row. P1 in depot 1 goes from 2 to 5, and P1 in depot 2 becomes a lot of its own.
TEST_F(StockTest, ADocumentsReceiptsAreReceivedOneAfterTheOther) {
  add("P1", 1, 2, "90", "100", kFeb1);
  db.write([&] {
    store::receiveIntoLots(lots, {{"p1", d("90"), 1, 3, d("95")},
                                  {"P2", d("10"), 1, 4, d("12")},
                                  {"P2 ", d("10.001"), 1, 5, d("12")},
                                  {"P1", d("90"), 2, 1, d("100")}});
  });
  ASSERT_EQ(lots.size(), 3);
  EXPECT_EQ(quantities(), (std::vector<qint64>{5, 9, 1}));
  EXPECT_EQ(lots.at(0).pv, d("100"));
  EXPECT_EQ(lots.at(0).date, QDate(2026, 4, 10));
  EXPECT_EQ(lots.at(1).cd_pce, "P2");
  EXPECT_EQ(lots.at(1).pv, d("12"));
  EXPECT_EQ(lots.at(2).id_dpt, 2);
}

// The worked example: A 1 March 5, B 1 February 2, C 1 February 4, in this table order.
class TakeOutTest : public StockTest {
 protected:
  // The base set-up runs first because add needs the open table. The two February lots share a
  // date, so between them table order has to decide.
  void SetUp() override {
    StockTest::SetUp();
    add("X", 1, 5, "10", "12", kMarch1);
    add("X", 1, 2, "11", "12", kFeb1);
    add("X", 1, 4, "12", "12", kFeb1);
  }
  // Returns the part of the quantity that the depot could not supply, 0 when it was covered. What
  // was available is taken even when the result is not 0.
  qint64 take(const char* code, qint64 depot, qint64 quantity) {
    return db.write([&] { return store::takeOutStock(lots, code, depot, quantity); });
  }
};

// For 7, the first February lot gives 2, the second gives 4 and the March lot the last 1, leaving
// 4, 0, 0. The depot holds 11 in total, so 12 empties the three lots and reports 1.
TEST_F(TakeOutTest, OldestLotFirstThenTableOrder) {
  struct Case {
    qint64 quantity;
    std::vector<qint64> left;
    qint64 shortfall;
  } cases[] = {
      {7, {4, 0, 0}, 0},   // the worked example
      {2, {5, 0, 4}, 0},   // exactly the oldest lot
      {1, {5, 1, 4}, 0},   // only the first of two lots of the same date
      {3, {5, 0, 3}, 0},   // the second of that date once the first is empty
      {12, {0, 0, 0}, 1},  // more than the depot holds: the rest is reported
      {11, {0, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    // The lots are put back before each case, at the same positions, since the previous case has
    // emptied some of them.
    db.write([&] {
      lots.replace(0, stk{"X", 1, 5, d("10"), d("12"), kMarch1});
      lots.replace(1, stk{"X", 1, 2, d("11"), d("12"), kFeb1});
      lots.replace(2, stk{"X", 1, 4, d("12"), d("12"), kFeb1});
    });
    EXPECT_EQ(take("X", 1, c.quantity), c.shortfall) << c.quantity;
    EXPECT_EQ(quantities(), c.left) << c.quantity;
  }
}

// The older rows are traps: each would be taken first if depot, quantity or code were ignored. The
// 3 wanted come from the February lots, 2 from the first and 1 from the second. The lot at -3 is
// left as it is and does not reduce what the others can give.
TEST_F(TakeOutTest, OtherDepotsEmptyLotsAndCaseOfTheCode) {
  add("X", 2, 50, "1", "1", QDate(2020, 1, 1));  // older, other depot
  add("X", 1, 0, "1", "1", QDate(2020, 1, 1));   // older, empty
  add("X", 1, -3, "1", "1", QDate(2020, 1, 1));  // below zero
  add("Y", 1, 9, "1", "1", QDate(2020, 1, 1));   // other part
  EXPECT_EQ(take(" x", 1, 3), 0);
  EXPECT_EQ(quantities(), (std::vector<qint64>{5, 0, 3, 50, 0, -3, 9}));
}

// With no matching lot the whole quantity comes back as the shortfall, and no lot is created or
// changed.
TEST_F(TakeOutTest, NoLotInTheDepotTakesNothing) {
  EXPECT_EQ(take("X", 9, 4), 4);
  EXPECT_EQ(take("Z", 1, 4), 4);
  EXPECT_EQ(quantities(), (std::vector<qint64>{5, 2, 4}));
}

// The first call takes 2 and 1 from the February lots, the second takes the 3 that remain there.
// The March lot still holds its 5, which is also what stockInDepot reports for the code in lower
// case.
TEST_F(TakeOutTest, TwoLinesOfOnePartTakeFromWhatTheFirstLeft) {
  EXPECT_EQ(take("X", 1, 3), 0);
  EXPECT_EQ(take("X", 1, 3), 0);
  EXPECT_EQ(quantities(), (std::vector<qint64>{5, 0, 0}));
  EXPECT_EQ(store::stockInDepot(lots, "x", 1), 5);
}

// Unlike takeOutStock, a document is refused as a whole when one of its lines cannot be covered.
TEST_F(TakeOutTest, ADocumentTakesItsLinesInOrderOrNothing) {
  add("Y", 1, 3, "1", "1", QDate(2026, 1, 1));
  add("X", 2, 9, "1", "1", QDate(2020, 1, 1));
  // An empty result means the document was taken; otherwise it is the zero-based index of the
  // first line that could not be covered.
  const auto document = [&](std::vector<store::StockMove> lines) {
    return db.write([&] { return store::takeOutDocument(lots, lines); });
  };
  // Two lines of X share what depot 1 holds; the second starts from what the first left.
  EXPECT_EQ(document({{"x", 1, 3}, {"Y", 1, 3}, {"X ", 1, 5}}), std::nullopt);
  // The first X line takes 2 and 1 from the February lots. The last one takes the remaining 3
  // there and 2 of the 5 from March, which leaves 3.
  EXPECT_EQ(quantities(), (std::vector<qint64>{3, 0, 0, 0, 9}));
  // Short on the third line: nothing moves, not even the lines before it.
  EXPECT_EQ(document({{"X", 1, 1}, {"X", 2, 9}, {"X", 1, 3}}), std::optional<std::size_t>(2));
  // Depot 1 still holds 3 of X. The first line would leave 2, so the third line's 3 is refused
  // although it would fit alone.
  EXPECT_EQ(quantities(), (std::vector<qint64>{3, 0, 0, 0, 9}));
  EXPECT_EQ(document({{"Z", 1, 1}}), std::optional<std::size_t>(0));
}

// A give-back looks for the oldest lot of the part in the depot and, unlike a take-out, accepts an
// empty one. The earlier of two lots with the same date wins, so the whole 4 goes to the empty
// February lot.
TEST_F(StockTest, GivenBackStockGoesToTheOldestLotOfTheDepot) {
  add("X", 1, 5, "10", "12", kMarch1);
  add("X", 1, 0, "11", "12", kFeb1);              // empty, oldest: receives
  add("X", 1, 2, "12", "12", kFeb1);              // same date, later in table order
  add("X", 2, 9, "13", "12", QDate(2020, 1, 1));  // older, other depot
  EXPECT_TRUE(db.write([&] { return store::giveBackStock(lots, " x", 1, 4); }));
  EXPECT_EQ(quantities(), (std::vector<qint64>{5, 4, 2, 9}));
  EXPECT_EQ(lots.at(1).date, kFeb1);  // not re-dated
  // Without a lot of that part in that depot the answer is false, and no lot is opened for it,
  // unlike a receipt.
  EXPECT_FALSE(db.write([&] { return store::giveBackStock(lots, "X", 3, 4); }));
  EXPECT_FALSE(db.write([&] { return store::giveBackStock(lots, "Y", 1, 4); }));
  EXPECT_EQ(quantities(), (std::vector<qint64>{5, 4, 2, 9}));
  EXPECT_EQ(lots.size(), 4);
  // A document: all its lines or none.
  EXPECT_EQ(db.write([&] {
    // The X line could be done, but Y has no lot in depot 2, so index 1 is returned and the X lot
    // stays at 9.
    return store::giveBackDocument(lots, {{"X", 2, 1}, {"Y", 2, 1}});
  }),
            std::optional<std::size_t>(1));
  EXPECT_EQ(quantities(), (std::vector<qint64>{5, 4, 2, 9}));
}

// The returned parts count before the take-out is tested: 3 of X in stock plus 2 given back cover
// a take-out of 4. Quantities change only when both lists can be carried out.
TEST_F(StockTest, AnExchangeTakesOutWhatItsGiveBackLeftOrChangesNothing) {
  add("X", 1, 0, "10", "12", kFeb1);  // empty: the give-back fills it, the take-out empties it
  add("X", 1, 3, "11", "12", kMarch1);
  add("Y", 1, 2, "12", "12", kFeb1);
  // An empty result means the exchange was done. Otherwise shortLine is an index into the take-out
  // list, or noLot an index into the give-back list.
  const auto exchange = [&](std::vector<store::StockMove> back, std::vector<store::StockMove> out) {
    return db.write([&] { return store::exchangeDocument(lots, back, out); });
  };
  // Short on the second take-out, then a returned part with no lot: nothing moves either time.
  auto refused = exchange({{"X", 1, 2}}, {{"X", 1, 4}, {"Y", 1, 3}});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->shortLine, std::optional<std::size_t>(1));
  refused = exchange({{"X", 1, 2}, {"Z", 1, 1}}, {{"X", 1, 1}});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->noLot, std::optional<std::size_t>(1));
  EXPECT_EQ(quantities(), (std::vector<qint64>{0, 3, 2}));
  EXPECT_EQ(exchange({{"x ", 1, 2}}, {{"X", 1, 4}, {"Y", 1, 2}}), std::nullopt);
  // The give-back makes the February lot 2. The take-out of 4 empties it again and takes 2 of the
  // 3 from March, leaving 1.
  EXPECT_EQ(quantities(), (std::vector<qint64>{0, 1, 0}));
}

// Lots by identity: A P1 at 87.49 holding 5, B P1 at 87.50 holding 9, C P1 at 87.49 in
// depot 2 holding 3, D a second P1 at 87.49 in depot 1 holding 4.
class LotTakeOutTest : public StockTest {
 protected:
  // The lots differ by one cent or by depot, and the fourth repeats the identity of the first, so
  // a take-out from the wrong lot shows in the quantities.
  void SetUp() override {
    StockTest::SetUp();
    add("P1", 1, 5, "87.49", "99.99", kFeb1);
    add("P1", 1, 9, "87.50", "100", kFeb1);
    add("P1", 2, 3, "87.49", "99.99", kFeb1);
    add("P1", 1, 4, "87.49", "99.99", kFeb1);
  }
  // An empty result means each take-out was written; otherwise it is the index of the first one
  // refused, and nothing was written.
  std::optional<std::size_t> takeOut(const std::vector<store::LotTakeOut>& list) {
    return db.write([&] { return store::takeOutOfLots(lots, list); });
  }
};

// Here a take-out names one lot by code, net price and depot, and age plays no part. Wanting 6
// from the first lot's 5 is refused although the fourth lot has the same identity and holds 4. Two
// take-outs of 3 add up to 6 and fail at index 1. A quantity of 0 still needs an existing lot, and
// a negative one is refused.
TEST_F(LotTakeOutTest, TakesFromTheFirstLotOfTheIdentityOnly) {
  struct Case {
    std::vector<store::LotTakeOut> list;
    std::optional<std::size_t> refused;
    std::vector<qint64> left;
  } cases[] = {
      // the price as the lot holds it; the code trimmed and upper-cased
      {{{" p1", store::netUnitPrice(d("99.99"), d("12.5")), 1, 2}}, {}, {3, 9, 3, 4}},
      {{{"P1", d("87.490"), 1, 5}}, {}, {0, 9, 3, 4}},  // the whole lot, kept at 0
      {{{"P1", d("87.49"), 1, 6}}, 0, {5, 9, 3, 4}},    // more than the first lot: not the next
      // two take-outs of one lot count together
      {{{"P1", d("87.49"), 1, 3}, {"P1", d("87.49"), 1, 3}}, 1, {5, 9, 3, 4}},
      {{{"P1", d("87.49"), 1, 3}, {"P1", d("87.49"), 2, 3}, {"P1", d("87.5"), 1, 9}},
       {},
       {2, 0, 0, 4}},
      // a neighbouring or unrounded price finds no lot, and nothing is taken from any
      {{{"P1", d("87.49"), 1, 1}, {"P1", d("87.48"), 1, 1}}, 1, {5, 9, 3, 4}},
      {{{"P1", d("87.4875"), 1, 1}}, 0, {5, 9, 3, 4}},
      {{{"P1", d("87.49"), 3, 0}}, 0, {5, 9, 3, 4}},  // no lot in that depot, even for 0
      {{{"P1", d("87.49"), 1, 0}}, {}, {5, 9, 3, 4}},
      {{{"P1", d("87.49"), 1, -1}}, 0, {5, 9, 3, 4}},
  };
  for (const auto& c : cases) {
    // The fourth lot is not restored because each case expects it to stay at 4.
    db.write([&] {
      lots.replace(0, stk{"P1", 1, 5, d("87.49"), d("99.99"), kFeb1});
      lots.replace(1, stk{"P1", 1, 9, d("87.50"), d("100"), kFeb1});
      lots.replace(2, stk{"P1", 2, 3, d("87.49"), d("99.99"), kFeb1});
    });
    // The check must give the same verdict as the take-out, and it has to be asked first: once 5
    // of 5 are taken, the same list would be refused.
    EXPECT_EQ(store::lotShortfall(lots, c.list), c.refused);
    EXPECT_EQ(takeOut(c.list), c.refused);
    EXPECT_EQ(quantities(), c.left);
  }
  // Taking out does not re-date a lot, and neither does emptying it.
  for (const auto& lot : lots.select()) EXPECT_EQ(lot.date, kFeb1);
}

// 99.99 at 12.5 % is rounded to 87.49, which must equal the price read back from the table. The
// receipt lands in the first lot of that identity, 5 + 10 = 15, and the stored pu then finds the
// same lot to empty it.
TEST_F(LotTakeOutTest, AReceiptAndATakeOutMeanTheSameLot) {
  const Decimal net = store::netUnitPrice(d("99.99"), d("12.5"));
  db.write([&] { store::receiveIntoLot(lots, "p1 ", net, 1, 10); });
  EXPECT_EQ(quantities(), (std::vector<qint64>{15, 9, 3, 4}));
  EXPECT_EQ(takeOut({{"P1", lots.at(0).pu, 1, 15}}), std::nullopt);
  EXPECT_EQ(quantities(), (std::vector<qint64>{0, 9, 3, 4}));
}

// The second receipt returns 1 to the very lot the move takes from. If receipts were applied
// first, that lot would hold 6 and the refused take-out of 6 would pass.
TEST_F(LotTakeOutTest, AMoveTakesOutThenReceivesOrDoesNeither) {
  const std::vector<store::LotReceipt> receipts{{"P1", d("87.49"), 2, 4, d("0")},
                                                {"P1", d("87.49"), 1, 1, d("0")},
                                                {"P2", d("10"), 2, 3, d("0")}};
  // one lot more than the first holds: neither the take-outs nor the receipts are written
  EXPECT_EQ(db.write([&] {
    return store::moveLots(lots, {{"P1", d("87.49"), 1, 6}}, receipts);
  }),
            0u);
  EXPECT_EQ(quantities(), (std::vector<qint64>{5, 9, 3, 4}));
  EXPECT_EQ(db.write([&] {
    return store::moveLots(lots, {{"P1", d("87.49"), 1, 5}}, receipts);
  }),
            std::nullopt);
  // the first lot gave 5 and got 1 back; the depot-2 lot grew; P2 is a new lot without pv
  EXPECT_EQ(quantities(), (std::vector<qint64>{1, 9, 7, 4, 3}));
  // The take-out alone would have kept the February date; the receipt of 1 sets the clock's day.
  EXPECT_EQ(lots.at(0).date, QDate(2026, 4, 10));
  // A receipt with gross price 0 does not overwrite the pv already in the lot.
  EXPECT_EQ(lots.at(2).pv, d("99.99"));
  EXPECT_EQ(lots.at(4).pv, d("0"));
}

// Even a take-out of 0 is refused from a lot at -2, whereas 0 from a lot holding 5 is accepted.
TEST_F(LotTakeOutTest, ALotBelowZeroCoversNothing) {
  add("P2", 1, -2, "10", "10", kFeb1);
  EXPECT_EQ(takeOut({{"P2", d("10"), 1, 0}}), 0u);
}

class CarryForwardTest : public StockTest {
 protected:
  // Takes the gross price and the discount in percent; the lot's net price is derived from the
  // two.
  void carry(const char* code, qint64 depot, qint64 quantity, const char* price,
             const char* discount) {
    db.write([&] {
      store::carryForwardLot(lots, QString::fromLatin1(code), depot, quantity, d(price),
                             d(discount));
    });
  }
};

// The carried quantity replaces the depot's stock of the part and is not added to it: 7 and 3
// become 5 and 0. The first lot gets pv 120 and pu 90, which is 120 less 25 %, and a new date. The
// emptied lot keeps its price and date, and the other depot and part are untouched.
TEST_F(CarryForwardTest, SetsTheFirstLotAndEmptiesTheOthersOfTheDepot) {
  add("P1", 1, 7, "80", "100", kFeb1);
  add("P1", 2, 6, "80", "100", kFeb1);
  add("P1", 1, 3, "70", "100", kFeb1);
  add("P2", 1, 4, "10", "10", kFeb1);
  carry("P1 ", 1, 5, "120", "25");
  EXPECT_EQ(quantities(), (std::vector<qint64>{5, 6, 0, 4}));
  const stk first = lots.at(0);
  EXPECT_EQ(first.pv, d("120"));
  EXPECT_EQ(first.pu, d("90"));
  EXPECT_EQ(first.date, QDate(2026, 4, 10));
  const stk other = lots.at(2);
  EXPECT_EQ(other.pu, d("70"));
  EXPECT_EQ(other.date, kFeb1);
  EXPECT_EQ(store::stockInDepot(lots, "P1", 1), 5);
}

// The table starts empty, so the first case appends the lot and the later ones rewrite it, which
// is why at(0) is right each time. A discount of 100 % gives a net price of 0.
TEST_F(CarryForwardTest, NetPriceFromTheDiscount) {
  struct Case {
    const char* price;
    const char* discount;
    const char* net;
  } cases[] = {{"100", "0", "100"}, {"100", "100", "0"}, {"99.99", "12.5", "87.49"}};
  for (const auto& c : cases) {
    carry("P9", 4, 2, c.price, c.discount);
    const stk lot = lots.at(0);
    EXPECT_EQ(lot.pu, d(c.net)) << c.price << " at " << c.discount;
    EXPECT_EQ(lot.pv, d(c.price));
  }
  EXPECT_EQ(lots.size(), 1);  // found again by code and depot, whatever its new price
}

// The lot in depot 2 does not serve for depot 1. The new one goes to the end of the table with 50
// less 10 %, which is 45, as its net price.
TEST_F(CarryForwardTest, WithoutALotInTheDepotOneIsAppended) {
  add("P1", 2, 7, "80", "100", kFeb1);
  carry("P1", 1, 5, "50", "10");
  ASSERT_EQ(lots.size(), 2);
  const stk lot = lots.at(1);
  EXPECT_EQ(lot.cd_pce, "P1");
  EXPECT_EQ(lot.id_dpt, 1);
  EXPECT_EQ(lot.qte, 5);
  EXPECT_EQ(lot.pu, d("45"));
  EXPECT_EQ(lot.pv, d("50"));
  EXPECT_EQ(lot.date, QDate(2026, 4, 10));
}

// Works back from the two prices: 80 of 100 is 20 %. For 87.49 of 99.99 the exact figure is about
// 12.50125, so the result is rounded to give 12.5 again. A lot with pv 0 yields 0, since there is
// nothing to divide by.
TEST(StockRules, TheDiscountALotStandsFor) {
  struct Case {
    const char* pu;
    const char* pv;
    const char* discount;
  } cases[] = {{"80", "100", "20"},
               {"87.49", "99.99", "12.5"},
               {"5", "0", "0"},
               {"100", "100", "0"},
               {"0", "100", "100"}};
  for (const auto& c : cases) {
    EXPECT_EQ(store::lotDiscount(stk{"P", 1, 1, d(c.pu), d(c.pv), {}}), d(c.discount))
        << c.pu << " of " << c.pv;
  }
}

// Neither quantity nor depot matters for the newest lot, and on equal dates the earlier row wins.
// The expected prices equal pu plus 0.35 of pv: 100 + 42 = 142. The label sheet goes by the first
// lot in table order instead.
TEST_F(StockTest, ProposedPriceComesFromTheNewestLot) {
  EXPECT_FALSE(store::proposedSalePrice(lots, "P1"));
  add("P1", 1, 3, "50", "60", kFeb1);
  add("P1", 2, 0, "100", "120", kMarch1);  // newest, empty, other depot: still the one
  add("P1", 1, 1, "200", "200", kMarch1);  // same date, later in table order
  add("P2", 1, 1, "1", "1", QDate(2027, 1, 1));
  EXPECT_EQ(store::proposedSalePrice(lots, "p1"), d("142"));
  EXPECT_EQ(store::labelSheetPrice(lots, "P1"), d("71"));  // first lot: 50 + 21
}

}  // namespace

// One pass collects stock, first lot and newest lot for each part. Stock is the plain sum over the
// depots, lots below zero included: 4 + 0 - 1 = 3. Of the two March lots the earlier row is the
// newest, and its pv of 0 makes 80 the sale price.
TEST_F(StockTest, LotsOfManyPartsInOnePass) {
  add("P1", 1, 4, "100", "120", kFeb1);
  add("P1", 2, 0, "80", "0", kMarch1);   // newest, empty
  add("P1", 1, -1, "90", "0", kMarch1);  // same date, later in table order
  add("p2 ", 3, 6, "10", "12", kFeb1);
  add("P3", 1, 2, "5", "0", QDate());
  const auto all = store::lotsByPart(lots, store::CodeMatch::IgnoringCase);
  ASSERT_EQ(all.size(), 3);
  const store::PartLots& p1 = all.value("P1");
  EXPECT_EQ(p1.stock, 3);
  EXPECT_EQ(p1.first->pu, d("100"));
  EXPECT_EQ(p1.newest->pu, d("80"));
  EXPECT_EQ(store::salePriceOf(*p1.newest), d("80"));
  EXPECT_EQ(store::salePriceOf(*p1.first), d("142"));
  EXPECT_EQ(all.value("P2").stock, 6);
  // An empty date is older than any date.
  EXPECT_EQ(all.value("P3").newest->pu, d("5"));

  // When case counts, the code stored as p2 with a trailing blank is found under p2 but not under
  // P2. A requested code without lots gets no entry.
  const auto exact = store::lotsByPart(lots, store::CodeMatch::CaseCounts, {"P2", "p2", "P9"});
  EXPECT_EQ(exact.size(), 1);
  EXPECT_EQ(exact.value("p2").stock, 6);
  EXPECT_FALSE(exact.contains("P9"));
}

namespace {

// Lots of forty parts spread over three depots through a table of thousands, and what a
// document's take-out and give-back do to them, against the rule applied to every lot in turn.
class SpreadLots : public StockTest {
 protected:
  // Forty parts over three depots make 25 lots per part and depot. Those in one depot fall on just
  // five dates, so equal dates are frequent and table order is put to the test. Quantities run
  // from 0 to 3, which mixes in empty lots.
  void SetUp() override {
    StockTest::SetUp();
    db.write([&] {
      for (int i = 0; i < 3000; ++i) {
        const QString code = QStringLiteral("P%1").arg(i % 40);
        lots.append(stk{i % 3 == 0 ? code.toLower() : code, 1 + i % 3, i / 40 % 4, d("10"), d("10"),
                        kFeb1.addDays((i * 7919) % 50)});
      }
    });
  }
  static bool sameCode(const stk& lot, const QString& code) {
    return store::trimmedUpper(lot.cd_pce) == store::trimmedUpper(code);
  }
  // The rule, one line after the other over every lot.
  static void takeOut(std::vector<stk>& all, const store::StockMove& line) {
    qint64 left = line.quantity;
    while (left > 0) {
      stk* oldest = nullptr;
      for (auto& l : all) {
        if (sameCode(l, line.code) && l.id_dpt == line.depot && l.qte > 0 &&
            (!oldest || l.date < oldest->date)) {
          oldest = &l;
        }
      }
      if (!oldest) return;
      const qint64 taken = std::min(left, oldest->qte);
      oldest->qte -= taken;
      left -= taken;
    }
  }
  // Differs from takeOut in two ways: empty lots count, and one lot receives the whole quantity.
  static void giveBack(std::vector<stk>& all, const store::StockMove& line) {
    stk* oldest = nullptr;
    for (auto& l : all) {
      if (sameCode(l, line.code) && l.id_dpt == line.depot && (!oldest || l.date < oldest->date))
        oldest = &l;
    }
    if (oldest) oldest->qte += line.quantity;
  }
  static std::vector<qint64> quantitiesOf(const std::vector<stk>& all) {
    std::vector<qint64> q;
    for (const auto& l : all) q.push_back(l.qte);
    return q;
  }
  // Twenty different parts, since multiples of 7 do not repeat within 40, each wanting 1 to 5 from
  // depot 1. Each part has at least 36 there, so the document can be taken twice without a
  // refusal.
  std::vector<store::StockMove> document() const {
    std::vector<store::StockMove> lines;
    for (int k = 0; k < 20; ++k)
      lines.push_back({QStringLiteral("p%1").arg(k * 7 % 40), 1, 1 + k % 5});
    return lines;
  }
};

TEST_F(SpreadLots, ATakeOutTakesTheLotsThatARunOverEveryLotTakes) {
  const auto lines = document();
  // The expected rows are copied before the store function runs, then changed independently of it.
  std::vector<stk> expected = lots.select();
  for (const auto& line : lines) takeOut(expected, line);
  const auto refused = db.write([&] { return store::takeOutDocument(lots, lines); });
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(quantities(), quantitiesOf(expected));
  // Again, the lots now kept by code after this copy's own writes.
  for (const auto& line : lines) takeOut(expected, line);
  ASSERT_FALSE(db.write([&] { return store::takeOutDocument(lots, lines); }).has_value());
  EXPECT_EQ(quantities(), quantitiesOf(expected));
}

TEST_F(SpreadLots, AGiveBackFillsTheLotsThatARunOverEveryLotFills) {
  const auto lines = document();
  std::vector<stk> expected = lots.select();
  // The lines are applied one after the other to the copy, and comparing whole quantity lists also
  // catches a lot that was filled by mistake.
  for (const auto& line : lines) giveBack(expected, line);
  ASSERT_FALSE(db.write([&] { return store::giveBackDocument(lots, lines); }).has_value());
  EXPECT_EQ(quantities(), quantitiesOf(expected));
}

}  // namespace
