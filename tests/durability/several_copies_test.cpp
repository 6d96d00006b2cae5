#include <gtest/gtest.h>

#include <map>

#include "store/database.h"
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
  qint64 switches = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Each number is taken under the lock and appended at the end: table order is 1, 2, 3...
    ASSERT_EQ(rows[i].num, static_cast<qint64>(i) + 1) << "row " << i;
    ASSERT_TRUE(durability::isWhole(rows[i])) << "row " << i;
    ++byWriter[rows[i].id_cpt];
    if (i > 0 && rows[i].id_cpt != rows[i - 1].id_cpt) ++switches;
  }
  EXPECT_EQ(byWriter, (std::map<qint64, qint64>{{1, kEach}, {2, kEach}}));
  // Otherwise the copies ran one after the other and the lock was never put to the test.
  EXPECT_GT(switches, 1);
}

}  // namespace
