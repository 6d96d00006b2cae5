#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "purchasing/purchase_part_lookup.h"
#include "store/cash_book.h"
#include "store/database.h"
#include "store/numbering.h"
#include "store/tables.h"
#include "tests/durability/numbered_rows.h"
#include "tests/durability/worker_process.h"
#include "tests/support/temp_folder.h"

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
