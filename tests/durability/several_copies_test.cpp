#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include <algorithm>
#include <optional>

#include <QDir>

#include "documents/part_lookup.h"
#include "invoicing/voucher_sale.h"
#include "purchasing/purchase_part_lookup.h"
#include "store/cash_book.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/numbering.h"
#include "store/stock.h"
#include "store/tables.h"
#include "store/text.h"
#include "store/words.h"
#include "tests/durability/numbered_rows.h"
#include "tests/durability/worker_process.h"
#include "tests/support/temp_folder.h"
#include "treasury/vat.h"

namespace {

using durability::kTable;
using durability::ledger;
using durability::WorkerProcess;

// Two copies number their rows "highest + 1" at the same time: the folder lock must make every
// number unique, and each copy must see the rows the other appended.
TEST(SeveralCopies, NumberEveryRowOnceWhenAppendingAtTheSameTime) {
  constexpr qint64 kEach = 2000;
  // The folder lock is not fair: on a busy machine one copy may do all its writes before the
  // other gets the lock once. Such a run proves nothing about the lock, so it is run again, a
  // few times at most; every run's numbering is checked.
  qint64 switches = 0;
  for (int run = 0; run < 5 && switches <= 1; ++run) {
    SCOPED_TRACE(run);
    switches = 0;
    testing_support::TempFolder folder;
    store::Database db(folder.path());
    db.create<ledger>(kTable);
    const std::string path = folder.path().toStdString();
    WorkerProcess first({"append", path, std::to_string(kEach), "1"});
    WorkerProcess second({"append", path, std::to_string(kEach), "2"});
    first.start();
    second.start();
    ASSERT_EQ(first.wait(), 0);
    ASSERT_EQ(second.wait(), 0);

    const auto rows = db.open<ledger>(kTable).select();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(2 * kEach));
    std::map<qint64, qint64> byWriter;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Each number is taken under the lock and appended at the end: table order is 1, 2, 3...
      ASSERT_EQ(rows[i].num, static_cast<qint64>(i) + 1) << "row " << i;
      ASSERT_TRUE(durability::isWhole(rows[i])) << "row " << i;
      ++byWriter[rows[i].id_cpt];
      if (i > 0 && rows[i].id_cpt != rows[i - 1].id_cpt) ++switches;
    }
    EXPECT_EQ(byWriter, (std::map<qint64, qint64>{{1, kEach}, {2, kEach}}));
  }
  // Otherwise the copies ran one after the other and the lock was never put to the test.
  EXPECT_GT(switches, 1);
}

}  // namespace

namespace {

store::reg money(qint64 num, const char* op, int amount, qint64 account) {
  store::reg r;
  r.num = num;
  r.date = QDate(2026, 3, 10);
  r.op = QString::fromLatin1(op);
  r.mont = store::Decimal(amount);
  r.id_cpt = account;
  r.lib = QStringLiteral("x");
  return r;
}

// What one copy keeps between blocks (the balances, the highest number) follows what another
// copy appends, rewrites in place and compacts.
TEST(SeveralCopies, KeptFiguresFollowTheOtherCopysChanges) {
  testing_support::TempFolder folder;
  store::Database mine(folder.path(), store::Database::Options{false});
  store::Database other(folder.path(), store::Database::Options{false});
  mine.create<store::reg>();
  auto seen = mine.open<store::reg>();
  auto theirs = other.open<store::reg>();
  other.write([&] {
    theirs.append(money(1, "ENTREE", 100, 1));
    theirs.append(money(2, "SORTIE", 30, 1));
  });
  EXPECT_EQ(store::accountBalance(seen, 1), store::Decimal(70));
  EXPECT_EQ(store::nextNumber(seen, &store::reg::num), 3);

  other.write([&] { theirs.append(money(3, "ENTREE", 5, 1)); });  // appended
  EXPECT_EQ(store::accountBalance(seen, 1), store::Decimal(75));
  EXPECT_EQ(store::nextNumber(seen, &store::reg::num), 4);

  other.write([&] { theirs.replace(0, money(9, "ENTREE", 10, 1)); });  // rewritten in place
  EXPECT_EQ(store::accountBalance(seen, 1), store::Decimal(-15));
  EXPECT_EQ(store::nextNumber(seen, &store::reg::num), 10);

  other.write([&] { theirs.deleteWhere(store::where(&store::reg::num, 9)); });  // compacted
  EXPECT_EQ(store::accountBalance(seen, 1), store::Decimal(-25));
  EXPECT_EQ(store::nextNumber(seen, &store::reg::num), 4);

  // A block of this copy that fails leaves its figures as they were.
  EXPECT_THROW(mine.write([&] {
    seen.append(money(4, "ENTREE", 1000, 1));
    EXPECT_EQ(store::accountBalance(seen, 1), store::Decimal(975));
    throw store::StoreError(QStringLiteral("stop"));
  }),
               store::StoreError);
  EXPECT_EQ(store::accountBalance(seen, 1), store::Decimal(-25));
  EXPECT_EQ(store::nextNumber(seen, &store::reg::num), 4);
}

// The same while this copy holds no handle on the table between two reads: what it keeps of a
// closed table is taken up again only as far as the other copy's changes allow. The number is
// read after the balance, as a writer of the cash book does.
TEST(SeveralCopies, KeptFiguresOfAClosedTableFollowTheOtherCopysChanges) {
  testing_support::TempFolder folder;
  store::Database mine(folder.path(), store::Database::Options{false});
  store::Database other(folder.path(), store::Database::Options{false});
  mine.create<store::reg>();
  auto theirs = other.open<store::reg>();
  struct Step {
    const char* what;
    std::function<void()> change;
    int balance;
    qint64 next;
  };
  const std::vector<Step> steps = {
      {"appended",
       [&] {
         theirs.append(money(1, "ENTREE", 100, 1));
         theirs.append(money(2, "SORTIE", 30, 1));
       },
       70, 3},
      {"appended again", [&] { theirs.append(money(3, "ENTREE", 5, 1)); }, 75, 4},
      {"rewritten in place", [&] { theirs.replace(0, money(9, "ENTREE", 10, 1)); }, -15, 10},
      {"compacted", [&] { theirs.deleteWhere(store::where(&store::reg::num, 9)); }, -25, 4},
      {"compacted to nothing", [&] { theirs.clear(); }, 0, 1},
      {"appended after", [&] { theirs.append(money(7, "ENTREE", 8, 1)); }, 8, 8},
  };
  for (const auto& step : steps) {
    other.write(step.change);
    const auto seen = mine.open<store::reg>();  // the only handle, gone at the end of the round
    EXPECT_EQ(store::accountBalance(seen, 1), store::Decimal(step.balance)) << step.what;
    EXPECT_EQ(store::nextNumber(seen, &store::reg::num), step.next) << step.what;
  }
}

// The purchase window's price hint follows what another copy appends, rewrites in place and
// compacts while this copy keeps the line table open.
TEST(SeveralCopies, ThePriceHintFollowsTheOtherCopysLines) {
  testing_support::TempFolder folder;
  store::Database mine(folder.path(), store::Database::Options{false});
  store::Database other(folder.path(), store::Database::Options{false});
  mine.create<store::acht>();
  mine.create<store::detacht>();
  auto headers = other.open<store::acht>();
  auto lines = other.open<store::detacht>();
  const auto header = [](qint64 number) {
    store::acht h;
    h.num_acht = number;
    h.id_frn = QStringLiteral("F1");
    return h;
  };
  const auto line = [](qint64 number, const char* code, const char* price) {
    return store::detacht{number, QString::fromLatin1(code), 1,
                          *store::Decimal::parse(QString::fromLatin1(price)), store::Decimal(0)};
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* price;
  };
  const std::vector<Step> steps = {
      {"bought once",
       [&] {
         headers.append(header(1));
         lines.append(line(1, "FLT-1", "10"));
       },
       "10"},
      {"another part bought",
       [&] {
         headers.append(header(2));
         lines.append(line(2, "PLQ-2", "99"));
       },
       "10"},
      {"bought again",
       [&] {
         headers.append(header(3));
         lines.append(line(3, " flt-1", "12.50"));
       },
       "12.50"},
      {"that line rewritten", [&] { lines.replace(2, line(3, "FLT-1", "13")); }, "13"},
      {"that line deleted", [&] { lines.deleteWhere(store::where(&store::detacht::num_acht, 3)); },
       "10"},
      {"every line deleted", [&] { lines.clear(); }, "0"},
  };
  for (const auto& step : steps) {
    other.write(step.change);
    EXPECT_EQ(purchasing::lastPurchasePrice(mine.open<store::acht>(), mine.open<store::detacht>(),
                                            QStringLiteral("FLT-1"), QStringLiteral("F1")),
              *store::Decimal::parse(QString::fromLatin1(step.price)))
        << step.what;
  }
}

}  // namespace

namespace {

using store::Decimal;

QString t(const char* text) { return QString::fromLatin1(text); }

store::stk lot(const char* code, qint64 depot, qint64 qte, int price, QDate day) {
  return store::stk{t(code), depot, qte, Decimal(price), Decimal(price), day};
}
store::bon voucher(qint64 number, qint64 taken) {
  store::bon b;
  b.num_bon = number;
  b.date_bon = QDate(2026, 3, 10);
  b.tpe_cln = 2;
  b.exp = taken;
  return b;
}
store::detbon voucherLine(qint64 number, const char* code, qint64 qte) {
  store::detbon d;
  d.num_bon = number;
  d.cd_pce = t(code);
  d.qte = qte;
  d.pu = Decimal(5);
  return d;
}
store::acht purchase(qint64 number, QDate day) {
  store::acht h;
  h.num_acht = number;
  h.date_acht = day;
  h.id_frn = t("F1");
  h.mont_acht = Decimal(number * 10);
  return h;
}
store::vnt sale(qint64 number, QDate day, const char* cancelled = "") {
  store::vnt v;
  v.num_vnt = number;
  v.date_vnt = day;
  v.mont_vnt = Decimal(number);
  v.ann = t(cancelled);
  return v;
}
store::pce part(const char* code, const char* name) {
  store::pce p;
  p.cd_pce = t(code);
  p.lib_pce = t(name);
  return p;
}

bool sameCode(const QString& a, const QString& b) {
  return store::trimmedUpper(a) == store::trimmedUpper(b);
}

// The tables another copy changes while this one keeps them open, and every look-up and
// document that reaches their rows by key, checked against a plain pass over every row.
class KeptMaps : public ::testing::Test {
 protected:
  KeptMaps() {
    store::setClock(&clock_);
    store::createDataTables(mine_);
  }
  ~KeptMaps() override { store::setClock(nullptr); }

  template <class Row>
  store::Table<Row> theirs() {
    return other_.open<Row>();
  }

  // Every look-up of this copy against what a pass over the rows gives.
  void checkLookUps(const char* step) {
    SCOPED_TRACE(step);
    const auto parts = mine_.open<store::pce>();
    const auto allParts = parts.select();
    for (const char* code : {"A1", " a1", "B2", "Z9", "C3"}) {
      std::optional<QString> scanned;
      for (const auto& p : allParts) {
        if (sameCode(p.cd_pce, t(code))) {
          scanned = p.lib_pce;
          break;
        }
      }
      const auto found = documents::partByCode(parts, t(code));
      EXPECT_EQ(found ? std::optional(found->lib_pce) : std::nullopt, scanned) << code;
      const documents::PartsByCode byCode(parts, {t(code), t("B2")});
      const store::pce* kept = byCode.find(t(code));
      EXPECT_EQ(kept ? std::optional(kept->lib_pce) : std::nullopt, scanned) << code;
    }

    std::vector<store::bon> pending;
    std::vector<qint64> scannedPending;
    for (const auto& b : mine_.open<store::bon>().select()) {
      if (b.exp != 1) scannedPending.push_back(b.num_bon);
    }
    pending = invoicing::pendingVouchers(mine_.open<store::bon>(),
                                         [](const store::bon&) { return true; });
    std::vector<qint64> keptPending;
    for (const auto& b : pending) keptPending.push_back(b.num_bon);
    EXPECT_EQ(keptPending, scannedPending);
    std::vector<std::pair<qint64, QString>> scannedLines;
    const auto allLines = mine_.open<store::detbon>().select();
    for (const auto& b : pending) {
      for (const auto& d : allLines) {
        if (d.num_bon == b.num_bon) scannedLines.emplace_back(d.num_bon, d.cd_pce);
      }
    }
    std::vector<std::pair<qint64, QString>> keptLines;
    for (const auto& l :
         invoicing::voucherLines(mine_.open<store::detbon>(), mine_.open<store::pce>(), pending)) {
      keptLines.emplace_back(l.num_bon, l.cd_pce);
    }
    EXPECT_EQ(keptLines, scannedLines);

    const auto vat = treasury::monthlyVat(mine_, 2, 2026);
    const auto inFebruary = [](const QDate& d) { return d.year() == 2026 && d.month() == 2; };
    std::vector<qint64> scannedPurchases;
    for (const auto& a : mine_.open<store::acht>().select()) {
      if (inFebruary(a.date_acht) && !store::same(a.ann, store::kYes))
        scannedPurchases.push_back(a.num_acht);
    }
    std::vector<qint64> scannedSales;
    for (const auto& v : mine_.open<store::vnt>().select()) {
      if (inFebruary(v.date_vnt) && !store::same(v.ann, store::kYes))
        scannedSales.push_back(v.num_vnt);
    }
    std::vector<qint64> keptPurchases;
    for (const auto& p : vat.purchases) keptPurchases.push_back(p.number);
    std::vector<qint64> keptSales;
    for (const auto& s : vat.sales) keptSales.push_back(s.number);
    EXPECT_EQ(keptPurchases, scannedPurchases);
    EXPECT_EQ(keptSales, scannedSales);

    std::optional<qint64> best;
    Decimal scannedPrice;
    const auto headers = mine_.open<store::acht>().select();
    for (const auto& l : mine_.open<store::detacht>().select()) {
      if (!sameCode(l.cd_pce, t("A1"))) continue;
      const bool ofF1 = std::any_of(headers.begin(), headers.end(), [&](const store::acht& h) {
        return h.num_acht == l.num_acht && store::same(h.id_frn, t("F1"));
      });
      if (ofF1 && (!best || l.num_acht >= *best)) {
        best = l.num_acht;
        scannedPrice = l.pu;
      }
    }
    EXPECT_EQ(purchasing::lastPurchasePrice(mine_.open<store::acht>(), mine_.open<store::detacht>(),
                                            t("a1"), t("F1")),
              scannedPrice);
  }

  // A take-out and a receipt of this copy take the lots a pass over every lot names.
  void checkLotDocuments(const char* step) {
    SCOPED_TRACE(step);
    auto lots = mine_.open<store::stk>();
    const auto before = lots.select();
    std::optional<std::size_t> priced;
    for (std::size_t i = 0; i < before.size() && !priced; ++i) {
      const auto& l = before[i];
      if (sameCode(l.cd_pce, t("A1")) && l.id_dpt == 1 && l.pu == Decimal(7)) priced = i;
    }
    const auto refused = mine_.write([&] {
      store::receiveIntoLots(lots, {{t("A1"), Decimal(7), 1, 3, Decimal(7)}});
      return store::takeOutDocument(lots, {{t("A1"), 1, 1}});
    });
    const auto after = lots.select();
    std::vector<store::stk> expected = before;
    if (priced) {
      expected[*priced].qte += 3;
      expected[*priced].date = store::today();
    } else {
      expected.push_back(lot("A1", 1, 3, 7, store::today()));
    }
    // The receipt came first: a lot it fills or makes may be the oldest one now.
    std::optional<std::size_t> taken;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const auto& l = expected[i];
      if (sameCode(l.cd_pce, t("A1")) && l.id_dpt == 1 && l.qte > 0 &&
          (!taken || l.date < expected[*taken].date)) {
        taken = i;
      }
    }
    ASSERT_TRUE(taken.has_value());
    EXPECT_FALSE(refused.has_value());
    expected[*taken].qte -= 1;
    ASSERT_EQ(after.size(), expected.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i].cd_pce, expected[i].cd_pce) << i;
      EXPECT_EQ(after[i].qte, expected[i].qte) << i;
      EXPECT_EQ(after[i].date, expected[i].date) << i;
    }
  }

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // What another copy does, step after step: appends, rewrites in place, compactions.
  std::vector<Step> otherCopysChanges() {
    const QDate feb(2026, 2, 14);
    const QDate mar(2026, 3, 2);
    return {
        {"appended",
         [=, this] {
           auto parts = theirs<store::pce>();
           parts.append(part("B2", "PLAQUETTE"));
           parts.append(part("a1 ", "FILTRE"));
           auto lots = theirs<store::stk>();
           lots.append(lot("B2", 1, 4, 5, feb));
           lots.append(lot("A1", 1, 5, 5, mar));
           lots.append(lot("A1", 2, 5, 5, feb));
           auto vouchers = theirs<store::bon>();
           vouchers.append(voucher(1, 1));
           vouchers.append(voucher(2, 0));
           auto lines = theirs<store::detbon>();
           lines.append(voucherLine(2, "A1", 1));
           lines.append(voucherLine(1, "B2", 2));
           lines.append(voucherLine(2, "B2", 3));
           theirs<store::acht>().append(purchase(1, feb));
           theirs<store::detacht>().append({1, t("A1"), 1, Decimal(11), Decimal(0)});
           theirs<store::vnt>().append(sale(1, feb));
         }},
        {"appended again",
         [=, this] {
           theirs<store::pce>().append(part("A1", "AUTRE FILTRE"));
           theirs<store::stk>().append(lot("a1", 1, 2, 6, feb));
           theirs<store::bon>().append(voucher(3, 0));
           theirs<store::detbon>().append(voucherLine(3, "A1", 4));
           theirs<store::acht>().append(purchase(2, mar));
           theirs<store::detacht>().append({2, t(" a1"), 1, Decimal(12), Decimal(0)});
           theirs<store::vnt>().append(sale(2, feb));
         }},
        {"rewritten in place",
         [=, this] {
           theirs<store::pce>().replace(1, part("Z9", "FILTRE"));
           auto lots = theirs<store::stk>();
           lots.replace(0, lot("A1", 1, 9, 5, QDate(2025, 12, 1)));
           theirs<store::bon>().replace(1, voucher(20, 0));
           theirs<store::detbon>().replace(0, voucherLine(20, "Z9", 1));
           theirs<store::acht>().replace(1, purchase(2, feb));
           theirs<store::detacht>().replace(1, {2, t("B2"), 1, Decimal(12), Decimal(0)});
           theirs<store::vnt>().replace(0, sale(1, feb, "OUI"));
         }},
        {"compacted",
         [=, this] {
           theirs<store::pce>().deleteWhere(store::where(&store::pce::cd_pce, t("B2")));
           theirs<store::stk>().deleteWhere(store::where(&store::stk::id_dpt, 2));
           theirs<store::bon>().deleteWhere(store::where(&store::bon::num_bon, 1));
           theirs<store::detbon>().deleteWhere(store::where(&store::detbon::num_bon, 1));
           theirs<store::acht>().deleteWhere(store::where(&store::acht::num_acht, 1));
           theirs<store::vnt>().deleteWhere(store::where(&store::vnt::num_vnt, 1));
         }},
        {"appended after",
         [=, this] {
           theirs<store::pce>().append(part("C3", "BOUGIE"));
           theirs<store::stk>().append(lot("A1", 1, 1, 8, QDate(2025, 11, 1)));
           theirs<store::bon>().append(voucher(4, 0));
           theirs<store::detbon>().append(voucherLine(4, "C3", 1));
           theirs<store::acht>().append(purchase(3, feb));
           theirs<store::detacht>().append({3, t("A1"), 1, Decimal(13), Decimal(0)});
           theirs<store::vnt>().append(sale(3, feb));
         }},
    };
  }

  store::FixedClock clock_{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
  testing_support::TempFolder folder_;
  store::Database mine_{folder_.path(), store::Database::Options{false}};
  store::Database other_{folder_.path(), store::Database::Options{false}};
};

TEST_F(KeptMaps, EveryLookUpAndDocumentFollowsTheOtherCopysChanges) {
  // This copy's handles stay open throughout, so what it keeps of them stays too.
  const auto keptParts = mine_.open<store::pce>();
  const auto keptLots = mine_.open<store::stk>();
  const auto keptVouchers = mine_.open<store::bon>();
  const auto keptLines = mine_.open<store::detbon>();
  const std::vector<Step> steps = otherCopysChanges();
  for (const auto& step : steps) {
    other_.write(step.change);
    checkLookUps(step.what);
    checkLotDocuments(step.what);
    checkLookUps(step.what);  // after this copy's own writes
  }
  EXPECT_TRUE(keptParts.isOpen() && keptLots.isOpen() && keptVouchers.isOpen() &&
              keptLines.isOpen());
}

// This copy closes between two steps, as the program does at the end of a day, and keeps its
// figures for the next run: each next run takes them up only where they still hold.
TEST_F(KeptMaps, EveryLookUpAndDocumentIsRightInTheNextRun) {
  testing_support::TempFolder kept;
  mine_.keepFiguresIn(kept.path());
  checkLookUps("first run");
  checkLotDocuments("first run");
  for (const auto& step : otherCopysChanges()) {
    mine_.closeAll();
    other_.write(step.change);
    checkLookUps(step.what);
    checkLotDocuments(step.what);
    mine_.closeAll();
    checkLookUps(step.what);  // the run after, with nothing changed between
  }
  EXPECT_FALSE(QDir(kept.path()).entryList({QStringLiteral("*.fig")}, QDir::Files).isEmpty());
}

}  // namespace
