#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>

#include <QDir>
#include <QFile>

#include "store/database.h"
#include "store/file_io.h"
#include "tests/durability/numbered_rows.h"
#include "tests/durability/test_io.h"
#include "tests/support/temp_folder.h"

namespace {

using durability::kTable;
using durability::ledger;
using durability::numberedRow;
using store::Database;
using store::StoreError;
using store::Table;
using testing_support::TempFolder;

using durability::Failure;
using durability::Installed;
using durability::Picture;
using durability::pictureOf;
using durability::restore;
using durability::TestIo;

// Without the flush at the end of each block, which these tests do not need (what they read
// back is in the page cache) and which would write each fresh table copy to the disk.
const Database::Options kNoFlush{false};

// Rows 1 .. kRows tagged num % 3. Big enough that a compaction writes its copy in several
// blocks (6,000 rows of 199 bytes are kept, over 1 MB).
constexpr qint64 kRows = 9'000;
using Numbers = std::vector<qint64>;

Numbers numbersFrom(qint64 first, qint64 last, qint64 droppedTag = -1) {
  Numbers n;
  for (qint64 num = first; num <= last; ++num) {
    if (num % 3 != droppedTag) n.push_back(num);
  }
  return n;
}
Numbers operator+(Numbers a, const Numbers& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Numbers& before() {
  static const Numbers n = numbersFrom(1, kRows);
  return n;
}

const Picture& filledFolder() {
  static const Picture picture = [] {
    TempFolder folder;
    Database db(folder.path(), Database::Options{false});
    db.create<ledger>(kTable);
    auto t = db.open<ledger>(kTable);
    db.write([&] {
      for (qint64 num = 1; num <= kRows; ++num) t.append(numberedRow(num, num % 3));
    });
    return pictureOf(folder.path());
  }();
  return picture;
}

// The numbers of the rows a fresh start of the application reads, every row checked whole.
::testing::AssertionResult readNumbers(const QString& folder, Numbers& numbers) {
  numbers.clear();
  try {
    Database db(folder);
    bool whole = true;
    db.open<ledger>(kTable).forEach({}, [&](qint64, const ledger& row) {
      numbers.push_back(row.num);
      whole = durability::isWhole(row);
      return whole;
    });
    if (!whole) return ::testing::AssertionFailure() << "row " << numbers.size() - 1 << " is torn";
  } catch (const StoreError& e) {
    return ::testing::AssertionFailure() << "the table does not open: " << e.what();
  }
  return ::testing::AssertionSuccess();
}

struct Operation {
  const char* what;
  std::function<void(Table<ledger>&)> work;
  Numbers after;  // the table once the block is committed
  // The folder allows no second name for a file (some shares): a compaction keeps a copy of
  // the old table instead.
  bool noHardLinks = false;
};

void appendOne(Table<ledger>& t) { t.append(numberedRow(kRows + 1, 1)); }
void compact(Table<ledger>& t) { t.deleteWhere(store::where(&ledger::id_cpt, 0)); }
// Row 2 gets tag 0, so that the compaction after it drops it too.
void rewriteSecond(Table<ledger>& t) { t.replace(1, numberedRow(2, 0)); }

const std::vector<Operation>& operations() {
  static const std::vector<Operation> ops = {
      {"append", appendOne, before() + Numbers{kRows + 1}},
      {"two appends in one block",
       [](Table<ledger>& t) {
         appendOne(t);
         t.append(numberedRow(kRows + 2, 1));
       },
       before() + Numbers{kRows + 1, kRows + 2}},
      {"compaction", compact, numbersFrom(1, kRows, 0)},
      {"append then compaction in one block",
       [](Table<ledger>& t) {
         appendOne(t);
         compact(t);
       },
       numbersFrom(1, kRows, 0) + Numbers{kRows + 1}},
      {"compaction then append in one block",
       [](Table<ledger>& t) {
         compact(t);
         appendOne(t);
       },
       numbersFrom(1, kRows, 0) + Numbers{kRows + 1}},
      {"rewrite, append, then compaction in one block",
       [](Table<ledger>& t) {
         rewriteSecond(t);
         appendOne(t);
         compact(t);
       },
       [] {
         Numbers n = numbersFrom(1, kRows, 0) + Numbers{kRows + 1};
         n.erase(std::find(n.begin(), n.end(), 2));
         return n;
       }()},
      {"compaction in a folder without hard links", compact, numbersFrom(1, kRows, 0), true},
      {"two compactions in one block",
       [](Table<ledger>& t) {
         compact(t);
         t.deleteWhere(store::where(&ledger::id_cpt, 1));
       },
       [] {
         Numbers n;
         for (qint64 num = 1; num <= kRows; ++num) {
           if (num % 3 == 2) n.push_back(num);
         }
         return n;
       }()},
  };
  return ops;
}

// A copy killed just before any call that changes a file leaves, once the next copy has taken
// the folder's lock, the rows it had or the rows it was going to have, never anything else.
TEST(KilledBeforeAnyWrite, LeavesTheOldRowsOrTheNewOnes) {
  for (const auto& op : operations()) {
    SCOPED_TRACE(op.what);
    TempFolder folder;
    restore(filledFolder(), folder.path());
    Database db(folder.path(), kNoFlush);
    auto t = db.open<ledger>(kTable);
    TestIo io(folder.path());
    {
      Installed installed(io);
      if (op.noHardLinks) io.fail(TestIo::Call::Link, 1);
      io.takePictures();
      db.write([&] { op.work(t); });
      EXPECT_EQ(io.fired(), op.noHardLinks);
    }
    Numbers seen;
    ASSERT_TRUE(readNumbers(folder.path(), seen));
    ASSERT_TRUE(seen == op.after) << "the complete result";
    ASSERT_GE(io.pictures().size(), 2u);
    for (std::size_t i = 0; i < io.pictures().size(); ++i) {
      SCOPED_TRACE("killed before file call " + std::to_string(i + 1));
      TempFolder killed;
      restore(io.pictures()[i], killed.path());
      ASSERT_TRUE(readNumbers(killed.path(), seen));
      EXPECT_TRUE(seen == before() || seen == op.after)
          << seen.size() << " rows, neither before nor after";
    }
  }
}

// A write block whose file I/O fails reports a StoreError and leaves the table as it was, for
// the next copy to open it and for this one, which goes on writing. Every write of each
// operation fails in turn, writes nothing or half, or finds the disk full from there on; every
// flush and rename fails in turn.
TEST(FailingFileIo, LeavesTheTableAsItWas) {
  struct Case {
    std::string what;
    const Operation* op;
    TestIo::Call call;
    int nth;
    Failure failure;
  };
  std::vector<Case> cases;
  for (const auto& op : operations()) {
    if (op.noHardLinks) continue;  // the same writes as a compaction
    TestIo counting(QString{});
    {
      TempFolder folder;
      restore(filledFolder(), folder.path());
      Database db(folder.path());
      auto t = db.open<ledger>(kTable);
      Installed installed(counting);
      db.write([&] { op.work(t); });
    }
    const int renames = counting.renames();
    TestIo writes(QString{});
    {
      TempFolder folder;
      restore(filledFolder(), folder.path());
      Database db(folder.path(), kNoFlush);
      auto t = db.open<ledger>(kTable);
      Installed installed(writes);
      db.write([&] { op.work(t); });
    }
    const auto add = [&](const char* kind, TestIo::Call call, int count, Failure failure) {
      for (int nth = 1; nth <= count; ++nth) {
        cases.push_back({std::string(op.what) + ", " + kind + " " + std::to_string(nth) + " of " +
                             std::to_string(count),
                         &op, call, nth, failure});
      }
    };
    add("write fails", TestIo::Call::Pwrite, writes.pwrites(), Failure::Error);
    add("write is short", TestIo::Call::Pwrite, writes.pwrites(), Failure::Short);
    add("disk full from write", TestIo::Call::Pwrite, writes.pwrites(), Failure::DiskFull);
    add("flush fails", TestIo::Call::Fsync, counting.fsyncs(), Failure::Error);
    add("rename fails", TestIo::Call::Rename, renames, Failure::Error);
  }

  int refused = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    restore(filledFolder(), folder.path());
    // Flushed to the disk only where the flushes are what fails.
    Database db(folder.path(), Database::Options{c.call == TestIo::Call::Fsync});
    auto t = db.open<ledger>(kTable);
    TestIo io(folder.path());
    bool threw = false;
    {
      Installed installed(io);
      io.fail(c.call, c.nth, c.failure);
      try {
        db.write([&] { c.op->work(t); });
      } catch (const StoreError&) {
        threw = true;
      }
    }
    if (!threw) {
      // A write beyond the end found room: the block went through whole. Every flush comes
      // before the commit, and a failed one is reported.
      EXPECT_EQ(c.failure, Failure::DiskFull);
      Numbers seen;
      ASSERT_TRUE(readNumbers(folder.path(), seen));
      EXPECT_TRUE(seen == c.op->after) << seen.size() << " rows";
      continue;
    }
    ++refused;
    EXPECT_TRUE(io.fired());
    Numbers seen;
    ASSERT_TRUE(readNumbers(folder.path(), seen));
    EXPECT_TRUE(seen == before()) << seen.size() << " rows";
    for (const char* left : {".compact", ".old"}) {
      EXPECT_FALSE(QFile::exists(db.pathOf(kTable) + QString::fromLatin1(left))) << left << " left";
    }
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("orbilan.jnl"))));
    EXPECT_EQ(t.size(), kRows);

    // This copy's idea of the file still matches the file.
    db.write([&] { appendOne(t); });
    Database next(folder.path());
    const auto reopened = next.open<ledger>(kTable);
    ASSERT_EQ(reopened.size(), kRows + 1);
    EXPECT_EQ(reopened.at(kRows - 1).num, kRows);
    EXPECT_EQ(reopened.at(kRows).num, kRows + 1);
    EXPECT_TRUE(durability::isWhole(reopened.at(kRows)));
  }
  EXPECT_GT(refused, static_cast<int>(cases.size()) / 2);
}

}  // namespace
