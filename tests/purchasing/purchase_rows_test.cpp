/*
 * Checks the queries that read purchases back, and the one update among them, which records the
 * invoice of a delivery note. They run on the store without a window. Lists join purchases to
 * suppliers, and extracts join lines to the part master, so a row without its partner drops out
 * and a doubled partner doubles it. The tests also pin how each query compares codes and names, as
 * spaces and case are not handled alike everywhere.
 */
#include <gtest/gtest.h>

#include "purchasing/delivery_notes.h"
#include "purchasing/part_statistics.h"
#include "purchasing/purchase_rows.h"
#include "tests/purchasing/papers_fixture.h"

namespace {

using purchasing::InvoiceOutcome;
using purchasing::PurchaseRow;
using purchasing_tests::kToday;

// Keeps order and repeats, so one comparison checks which purchases are listed, in what order and
// how many times.
std::vector<qint64> numbers(const std::vector<PurchaseRow>& rows) {
  std::vector<qint64> out;
  for (const auto& r : rows) out.push_back(r.number);
  return out;
}

// Purchase 1 is no delivery note, 2 waits for its invoice and has a picture, 3 waits but has no
// supplier row, and 4 waits and is cancelled. They are stored in number order, so purchase n is
// element n - 1 of the acht rows.
class PurchaseRows : public purchasing_tests::PapersRulesTest {
 protected:
  PurchaseRows() {
    purchase({.number = 1, .supplier = "F1", .total = 400});
    purchase({.number = 2,
              .supplier = "F2",
              .total = 120,
              .deliveryNote = 1,
              .picture = "/scans/bl2.png"});
    purchase({.number = 3, .supplier = "GONE", .total = 90, .deliveryNote = 1});
    purchase({.number = 4, .supplier = "F1", .total = 75, .deliveryNote = 1, .cancelled = true});
  }
  std::vector<qint64> awaiting() {
    return numbers(purchasing::deliveryNotesAwaitingInvoice(data_.db()));
  }
};

TEST_F(PurchaseRows, ListsEveryPurchaseJoinedToItsSupplierInTableOrder) {
  const auto rows = purchasing::purchaseRows(data_.db());
  ASSERT_EQ(numbers(rows), (std::vector<qint64>{1, 2, 4}));  // 3's supplier is gone
  EXPECT_EQ(rows[0].supplierName, QStringLiteral("ALPHA"));
  EXPECT_EQ(rows[0].total, 400);
  EXPECT_EQ(rows[0].date, kToday);
  EXPECT_EQ(rows[1].supplierName, QStringLiteral("BETA"));
}

TEST_F(PurchaseRows, AnIdentifierHeldByTwoSupplierRowsListsItsPurchasesTwice) {
  // A second row with id F2 makes the join match purchase 2 twice, once for each supplier row in
  // table order. Purchases 1 and 4 belong to F1 and stay single.
  supplier("F2", "BETA BIS");
  const auto rows = purchasing::purchaseRows(data_.db());
  ASSERT_EQ(numbers(rows), (std::vector<qint64>{1, 2, 2, 4}));
  EXPECT_EQ(rows[2].supplierName, QStringLiteral("BETA BIS"));
}

TEST_F(PurchaseRows, DeliveryNotesAwaitingInvoiceIncludeCancelledOnesAndFollowTheSupplier) {
  EXPECT_EQ(awaiting(), (std::vector<qint64>{2, 4}));
  // Trailing spaces in the supplier's name are ignored, but case counts: "alpha" below finds
  // nothing.
  EXPECT_EQ(numbers(purchasing::deliveryNotesOfSupplier(data_.db(), "ALPHA   ")),
            (std::vector<qint64>{4}));
  EXPECT_EQ(numbers(purchasing::deliveryNotesOfSupplier(data_.db(), "BETA")),
            (std::vector<qint64>{2}));  // the first row named BETA is F2
  EXPECT_TRUE(purchasing::deliveryNotesOfSupplier(data_.db(), "alpha").empty());
}

TEST_F(PurchaseRows, RecordingTheInvoiceKeepsThePictureWhenNoneWasChosen) {
  // The empty last field means no picture was chosen, so the stored path must survive while
  // number, date and bl change.
  ASSERT_EQ(purchasing::recordInvoice(data_.db(), {2, 9001, QDate(2026, 3, 8), {}}),
            InvoiceOutcome::Recorded);
  const auto row = rows<store::acht>("acht")[1];
  EXPECT_EQ(row.bl, 0);
  EXPECT_EQ(row.numf, 9001);
  EXPECT_EQ(row.datef, QDate(2026, 3, 8));
  EXPECT_EQ(row.tof, QStringLiteral("/scans/bl2.png"));
  EXPECT_EQ(awaiting(), (std::vector<qint64>{4}));
  // Purchase 2 was the only note of F2, so the list for BETA is now empty as well.
  EXPECT_TRUE(purchasing::deliveryNotesOfSupplier(data_.db(), "BETA").empty());
}

TEST_F(PurchaseRows, RecordingTheInvoiceWritesThePictureChosen) {
  ASSERT_EQ(purchasing::recordInvoice(data_.db(), {4, 77, QDate(2025, 1, 1), "/scans/f4.jpg"}),
            InvoiceOutcome::Recorded);
  // Element 3 is purchase 4, which had no picture before.
  const auto row = rows<store::acht>("acht")[3];
  EXPECT_EQ(row.tof, QStringLiteral("/scans/f4.jpg"));
  EXPECT_EQ(row.ann, QStringLiteral("OUI"));  // still cancelled: only the invoice changed
}

TEST_F(PurchaseRows, AnInvoiceRecordedElsewhereOrIncompleteWritesNothing) {
  const auto before = rows<store::acht>("acht");
  struct Case {
    purchasing::InvoiceReceipt receipt;
    InvoiceOutcome outcome;
  };
  // The purchase must be waiting for an invoice, and the receipt needs both a number other than 0
  // and a valid date. A failure of the first kind gives NotAwaited, one of the second Incomplete.
  // Purchase 2 serves for the last two cases because it is waiting, so only the missing value can
  // cause the refusal.
  const Case cases[] = {
      {{1, 5, QDate(2026, 3, 1), "/x.png"}, InvoiceOutcome::NotAwaited},  // an invoice already
      {{99, 5, QDate(2026, 3, 1), {}}, InvoiceOutcome::NotAwaited},       // no such purchase
      {{0, 5, QDate(2026, 3, 1), {}}, InvoiceOutcome::NotAwaited},        // none chosen
      {{2, 0, QDate(2026, 3, 1), {}}, InvoiceOutcome::Incomplete},
      {{2, 5, QDate(), {}}, InvoiceOutcome::Incomplete},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(purchasing::recordInvoice(data_.db(), c.receipt), c.outcome)
        << c.receipt.purchase << " " << c.receipt.documentNumber;
  }
  // Comparing the whole table, and not just the purchases named, also catches a write that lands
  // on the wrong row. The /x.png of the first case must not have reached purchase 1.
  const auto after = rows<store::acht>("acht");
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].bl, before[i].bl);
    EXPECT_EQ(after[i].numf, before[i].numf);
    EXPECT_EQ(after[i].tof, before[i].tof);
  }
}

TEST_F(PurchaseRows, PurchasesWithAPartAreListedOncePerLineOnTheWholeCode) {
  supplier("F9", "GAMMA");
  purchase({.number = 5, .supplier = "F9", .total = 10});
  // The line of purchase 5 is stored before those of 1, so the expected {1, 1, 5} cannot come from
  // the order of the lines. Purchase 1 appears twice because two of its lines have the part.
  purchaseLine(5, "FLT-1", 1, "10");
  purchaseLine(1, "FLT-1", 3, "100", "10");
  purchaseLine(1, "FLT-1", 2, "95");
  purchaseLine(1, "PLQ-2", 2, "50");
  purchaseLine(3, "FLT-1", 1, "5");  // its supplier is gone
  purchaseLine(4, "FLT-10", 1, "5");

  struct Case {
    const char* code;
    std::vector<qint64> found;
  };
  // Trailing spaces are ignored, but a leading space, another case or a mere beginning of the code
  // finds nothing. FLT-10 belongs to purchase 4 and does not show up under FLT-1.
  const Case cases[] = {
      {"FLT-1", {1, 1, 5}},  // in the order of the purchases
      {"FLT-1   ", {1, 1, 5}}, {"FLT-", {}}, {"flt-1", {}}, {" FLT-1", {}}, {"FLT-10", {4}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numbers(purchasing::purchaseRowsWithPart(data_.db(), QString::fromLatin1(c.code))),
              c.found)
        << c.code;
  }
}

// Four lines are stored and two come back: OLD-9 is not in the master, and the PLQ-2 line of 9
// pieces belongs to purchase 2. The rest keep the order in which they were stored.
TEST_F(PurchaseRows, TheExtractLeavesOutLinesWhosePartLeftTheMaster) {
  purchaseLine(1, "FLT-1", 3, "100", "10");
  purchaseLine(1, "OLD-9", 1, "40");
  purchaseLine(2, "PLQ-2", 9, "1");
  purchaseLine(1, "PLQ-2", 2, "50");
  const auto extract = purchasing::purchaseExtract(data_.db(), 1).select();
  ASSERT_EQ(extract.size(), 2u);
  EXPECT_EQ(extract[0].cd_pce, QStringLiteral("FLT-1"));
  EXPECT_EQ(extract[0].lib_pce, QStringLiteral("FILTRE"));
  EXPECT_EQ(extract[0].qte, 3);
  EXPECT_EQ(extract[0].pu, 100);
  EXPECT_EQ(extract[0].rem, 10);
  EXPECT_EQ(extract[1].lib_pce, QStringLiteral("PLAQUETTE"));
}

TEST_F(PurchaseRows, TheChoiceCarriesTheHeaderValues) {
  const auto choice = purchasing::choosePurchase(data_.db(), 2);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->supplierId, QStringLiteral("F2"));
  EXPECT_EQ(choice->deliveryNote, 1);
  EXPECT_EQ(choice->documentNumber, 4521);
  EXPECT_EQ(choice->documentDate, QDate(2026, 3, 2));
  EXPECT_EQ(choice->total, 120);
  EXPECT_EQ(choice->picture, QStringLiteral("/scans/bl2.png"));
  // An unknown purchase gives an empty result, so callers must test the choice before using it. A
  // missing supplier gives an empty name instead.
  EXPECT_FALSE(purchasing::choosePurchase(data_.db(), 42));
  EXPECT_EQ(purchasing::supplierNameOf(data_.db(), "F2"), QStringLiteral("BETA"));
  EXPECT_EQ(purchasing::supplierNameOf(data_.db(), "GONE"), QString());
}

TEST_F(PurchaseRows, PartCountsOverEveryLineAndLotAsTheyStand) {
  purchaseLine(1, "FLT-1", 3, "100");
  purchaseLine(4, "FLT-1", 2, "100");  // a cancelled purchase counts
  purchaseLine(2, "FLT-10", 50, "1");  // a longer code does not
  saleLine(1, "FLT-1", 1);
  saleLine(2, "FLT-1", 2);
  saleLine(2, "flt-1", 7);  // case counts
  lot("FLT-1", 1, 4);
  lot("FLT-1", 2, 1);  // every depot, trucks included
  lot("FLT-10", 1, 9);
  // This row holds 6 for FLT-1 at depot 1, yet the stock count must stay at 5: partCounts does not
  // take it into account.
  data_.append(QStringLiteral("indis"), store::indis{QStringLiteral("FLT-1"), 1, 6});

  struct Case {
    const char* reference;
    purchasing::PartCounts counts;
  };
  // Counts are in the order bought, sold, in stock. For FLT-1 they are 3 + 2 = 5, 1 + 2 = 3 and 4
  // + 1 = 5. "flt-1" matches only the sale of 7, and a part with no movement gives zeros.
  const Case cases[] = {
      {"FLT-1", {5, 3, 5}},
      {"  FLT-1  ", {5, 3, 5}},  // trimmed at both ends
      {"flt-1", {0, 7, 0}},
      {"BGE-3", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const auto counts = purchasing::partCounts(data_.db(), QString::fromLatin1(c.reference));
    EXPECT_EQ(counts.bought, c.counts.bought) << c.reference;
    EXPECT_EQ(counts.sold, c.counts.sold) << c.reference;
    EXPECT_EQ(counts.inStock, c.counts.inStock) << c.reference;
  }
}

TEST_F(PurchaseRows, AnExactCodeFindsThePart) {
  struct Case {
    const char* reference;
    bool found;
  };
  // Only trailing spaces are forgiven here, unlike partCounts, which also trims the start. An
  // empty or blank reference finds no part.
  const Case cases[] = {{"FLT-1", true},   {"FLT-1   ", true}, {"flt-1", false},
                        {" FLT-1", false}, {"", false},        {"   ", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(purchasing::partByExactCode(data_.db(), QString::fromLatin1(c.reference)).has_value(),
              c.found)
        << '"' << c.reference << '"';
  }
}

}  // namespace
