#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>

#include <QFile>

#include "store/database.h"
#include "tests/durability/numbered_rows.h"
#include "tests/durability/worker_process.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::chrono;
using durability::kTable;
using durability::ledger;
using durability::numberedRow;
using durability::WorkerProcess;
using store::Database;
using testing_support::TempFolder;

constexpr int kAppendKills = 40;

std::string seedTrace(std::uint64_t seed) {
  return "replay with ORBILAN_DURABILITY_SEED=" + std::to_string(seed);
}

// A writer appending numbered rows is killed at random moments and started again on the same
// table, as a till whose power is cut in the middle of sales.
TEST(KilledWriter, LosesAtMostTheRowBeingWritten) {
  const std::uint64_t seed = durability::runSeed();
  SCOPED_TRACE(seedTrace(seed));
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> delayUs(0, 8000);

  TempFolder folder;
  Database watcher(folder.path());
  watcher.create<ledger>(kTable);
  // A copy that keeps the table open through every crash must see what a fresh start sees.
  auto seen = watcher.open<ledger>(kTable);
  const std::string path = folder.path().toStdString();
  std::size_t committed = 0;

  for (int kill = 0; kill < kAppendKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    {
      WorkerProcess writer({"append", path, "0", std::to_string(kill + 1)});
      writer.start();
      writer.watch(microseconds(delayUs(random)));
      writer.kill();
      committed += static_cast<std::size_t>(writer.commits());
    }
    Database restarted(folder.path());
    const auto rows = restarted.open<ledger>(kTable).select();
    // Killed between its commit and its report, the writer may have stored one row more.
    ASSERT_GE(rows.size(), committed);
    ASSERT_LE(rows.size(), committed + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ASSERT_EQ(rows[i].num, static_cast<qint64>(i) + 1) << "row " << i;
      ASSERT_TRUE(durability::isWhole(rows[i])) << "row " << i;
    }
    ASSERT_EQ(seen.size(), static_cast<qint64>(rows.size()));
    committed = rows.size();
  }
  std::cout << committed << " rows stored over " << kAppendKills << " kills\n";
  EXPECT_GT(committed, 0u);
}

// Rows are deleted group by group, each group scattered over the whole table, so that every
// deletion rewrites the table.
constexpr qint64 kRows = 20'000;
constexpr qint64 kGroups = 1000;
constexpr int kCompactionKills = 30;
qint64 groupOf(qint64 num) { return num * 7919 % kGroups; }

QByteArray junk() { return QByteArray(4096, 'x'); }

void plant(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Whether the rows are those left once the groups below `gone` are deleted, whole and in
// table order.
::testing::AssertionResult leftAfter(qint64 gone, const std::vector<ledger>& rows) {
  std::size_t at = 0;
  for (qint64 num = 1; num <= kRows; ++num) {
    if (groupOf(num) < gone) continue;
    if (at == rows.size()) return ::testing::AssertionFailure() << "row " << at << " missing";
    const ledger& row = rows[at];
    if (row.num != num || !durability::isWhole(row)) {
      return ::testing::AssertionFailure() << "row " << at << " is number " << row.num;
    }
    ++at;
  }
  if (at != rows.size()) {
    return ::testing::AssertionFailure() << rows.size() - at << " rows too many";
  }
  return ::testing::AssertionSuccess();
}

// A compaction killed at any moment leaves the table as it was before it, or as it is after
// it: never a mixture, never a table that does not open.
TEST(KilledCompaction, LeavesTheOldTableOrTheNewOne) {
  const std::uint64_t seed = durability::runSeed();
  SCOPED_TRACE(seedTrace(seed));
  std::mt19937_64 random(seed);

  TempFolder folder;
  Database watcher(folder.path(), Database::Options{false});
  watcher.create<ledger>(kTable);
  auto seen = watcher.open<ledger>(kTable);
  watcher.write([&] {
    for (qint64 num = 1; num <= kRows; ++num) seen.append(numberedRow(num, groupOf(num)));
  });
  const std::string path = folder.path().toStdString();
  const QString temp = watcher.pathOf(kTable) + QStringLiteral(".compact");
  qint64 gone = 0;  // the groups deleted for sure are 0 .. gone-1
  microseconds compaction{0};
  int caughtWritingTheCopy = 0;

  for (int kill = 0; kill < kCompactionKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    // What a compaction killed earlier leaves behind; the next one must write over it.
    plant(temp, junk());
    {
      WorkerProcess worker({"delete", path});
      worker.start();
      ASSERT_TRUE(worker.waitFor('s'));
      if (compaction.count() == 0) {
        const auto began = steady_clock::now();
        ASSERT_TRUE(worker.waitFor('c'));
        compaction = duration_cast<microseconds>(steady_clock::now() - began);
        ASSERT_TRUE(worker.waitFor('s'));
      }
      std::uniform_int_distribution<qint64> delayUs(0, compaction.count() * 6 / 5);
      worker.watch(microseconds(delayUs(random)));
      worker.kill();
      gone += worker.commits();
    }
    QFile left(temp);
    if (left.open(QIODevice::ReadOnly) && left.read(junk().size() + 1) != junk()) {
      ++caughtWritingTheCopy;
    }

    Database restarted(folder.path());
    const auto rows = restarted.open<ledger>(kTable).select();
    qint64 first = kGroups;  // the lowest group left
    for (const auto& row : rows) first = std::min(first, row.id_cpt);
    // The deletion under way when killed may have been made final, or not at all.
    ASSERT_TRUE(first == gone || first == gone + 1)
        << first << " groups gone, " << gone << " committed";
    ASSERT_TRUE(leftAfter(first, rows));
    ASSERT_EQ(seen.size(), static_cast<qint64>(rows.size()));
    gone = first;
  }
  std::cout << "compaction of " << kRows << " rows: " << compaction.count() << " us; "
            << caughtWritingTheCopy << " of " << kCompactionKills
            << " kills while writing the copy, " << gone << " groups deleted\n";
  // Otherwise no kill landed inside a compaction and the test proved nothing.
  EXPECT_GT(caughtWritingTheCopy, 0);
}

TEST(StrayTemporaryFiles, BreakNeitherOpeningNorCompactingNorCreating) {
  TempFolder folder;
  {
    Database db(folder.path());
    db.create<ledger>(kTable);
    auto t = db.open<ledger>(kTable);
    db.write([&] {
      for (qint64 num = 1; num <= 10; ++num) t.append(numberedRow(num, num % 2));
    });
  }
  plant(folder.file(QStringLiteral("reg.dbf.compact")), QByteArray(100'000, '\x1a'));
  plant(folder.file(QStringLiteral("cli.dbf.new")), junk());

  Database db(folder.path());
  auto t = db.open<ledger>(kTable);
  ASSERT_EQ(t.size(), 10);
  db.write([&] { EXPECT_EQ(t.deleteWhere(store::where(&ledger::id_cpt, 0)), 5); });
  Database other(folder.path());
  std::vector<qint64> nums;
  for (const auto& row : other.open<ledger>(kTable).select()) {
    EXPECT_TRUE(durability::isWhole(row)) << row.num;
    nums.push_back(row.num);
  }
  EXPECT_EQ(nums, (std::vector<qint64>{1, 3, 5, 7, 9}));
  EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("reg.dbf.compact"))));

  db.create<ledger>(QStringLiteral("cli"));
  EXPECT_EQ(other.open<ledger>(QStringLiteral("cli")).size(), 0);
}

}  // namespace
