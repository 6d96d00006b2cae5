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
#include "tests/support/temp_folder.h"

namespace {

using durability::kTable;
using durability::ledger;
using durability::numberedRow;
using store::Database;
using store::StoreError;
using store::Table;
using testing_support::TempFolder;

// The files of a data folder but its lock, by name.
using Picture = std::map<QString, QByteArray>;

Picture pictureOf(const QString& folder) {
  Picture picture;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files)) {
    if (name == QStringLiteral("orbilan.lck")) continue;
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::ReadOnly)) picture[name] = f.readAll();
  }
  return picture;
}

void restore(const Picture& picture, const QString& folder) {
  for (const auto& [name, bytes] : picture) {
    QFile f(QDir(folder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
}

enum class Failure {
  Error,     // the call fails and writes nothing
  Short,     // the write stores half its bytes and says so
  DiskFull,  // from this write on, every write that would make a file longer fails
};

// The file I/O of the store with a hand on it: counts the writes of an operation, makes one
// call fail, or takes a picture of the data folder before every call that changes a file,
// which is what a copy killed at that moment leaves behind (the page cache outlives it).
class TestIo : public store::FileIo {
 public:
  explicit TestIo(QString folder) : folder_(std::move(folder)) {}

  enum class Call { None, Pwrite, Fsync, Rename, Link };
  void fail(Call call, int nth, Failure failure = Failure::Error) {
    call_ = call;
    left_ = nth;
    failure_ = failure;
  }
  void takePictures() { picturing_ = true; }

  bool fired() const { return fired_; }
  int pwrites() const { return pwrites_; }
  int fsyncs() const { return fsyncs_; }
  int renames() const { return renames_; }
  const std::vector<Picture>& pictures() const { return pictures_; }

  int open(const char* path, int flags, mode_t mode) override {
    if (flags & (O_CREAT | O_TRUNC)) picture();
    return FileIo::open(path, flags, mode);
  }
  ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset) override {
    picture();
    ++pwrites_;
    if (due(Call::Pwrite)) {
      if (failure_ == Failure::Error) return failWith(EIO);
      if (failure_ == Failure::Short) return FileIo::pwrite(fd, buffer, size / 2, offset);
    }
    if (fired_ && failure_ == Failure::DiskFull) {
      struct stat st {};
      FileIo::fstat(fd, &st);
      if (offset + static_cast<off_t>(size) > st.st_size) return failWith(ENOSPC);
    }
    return FileIo::pwrite(fd, buffer, size, offset);
  }
  // What a flush does is beyond what a test can see; counted and failed, never made.
  int fsync(int) override {
    ++fsyncs_;
    return due(Call::Fsync) ? failWith(EIO) : 0;
  }
  int rename(const char* from, const char* to) override {
    picture();
    ++renames_;
    return due(Call::Rename) ? failWith(EIO) : FileIo::rename(from, to);
  }
  int link(const char* from, const char* to) override {
    picture();
    return due(Call::Link) ? failWith(EPERM) : FileIo::link(from, to);
  }
  int ftruncate(int fd, off_t size) override {
    picture();
    return FileIo::ftruncate(fd, size);
  }
  int unlink(const char* path) override {
    picture();
    return FileIo::unlink(path);
  }

 private:
  bool due(Call call) {
    if (fired_ || call != call_ || --left_ > 0) return false;
    fired_ = true;
    return true;
  }
  static int failWith(int error) {
    errno = error;
    return -1;
  }
  void picture() {
    if (picturing_) pictures_.push_back(pictureOf(folder_));
  }

  QString folder_;
  Call call_ = Call::None;
  int left_ = 0;
  Failure failure_ = Failure::Error;
  bool fired_ = false;
  bool picturing_ = false;
  int pwrites_ = 0;
  int fsyncs_ = 0;
  int renames_ = 0;
  std::vector<Picture> pictures_;
};

// Without the flush at the end of each block, which these tests do not need (what they read
// back is in the page cache) and which would write each fresh table copy to the disk.
const Database::Options kNoFlush{false};

// Puts the real file I/O back however the test ends.
struct Installed {
  explicit Installed(store::FileIo& io) { store::setFileIo(&io); }
  ~Installed() { store::setFileIo(nullptr); }
};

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
      io.takePictures();
      db.write([&] { op.work(t); });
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
      // A write beyond the end found room, or the flush of the folder failed, which only makes
      // the commit less sure to outlive a power cut: the block went through whole.
      EXPECT_TRUE(c.failure == Failure::DiskFull || c.call == TestIo::Call::Fsync);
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

// A folder that allows no second name for a file (some shares) gets a copy of the old table
// while a compaction commits.
TEST(FailingFileIo, ACompactionWithoutHardLinksKeepsACopy) {
  TempFolder folder;
  restore(filledFolder(), folder.path());
  Database db(folder.path(), kNoFlush);
  auto t = db.open<ledger>(kTable);
  TestIo io(folder.path());
  {
    Installed installed(io);
    io.fail(TestIo::Call::Link, 1);
    io.takePictures();
    db.write([&] { compact(t); });
    EXPECT_TRUE(io.fired());
  }
  Numbers seen;
  ASSERT_TRUE(readNumbers(folder.path(), seen));
  EXPECT_TRUE(seen == numbersFrom(1, kRows, 0));
  for (std::size_t i = 0; i < io.pictures().size(); ++i) {
    SCOPED_TRACE("killed before file call " + std::to_string(i + 1));
    TempFolder killed;
    restore(io.pictures()[i], killed.path());
    ASSERT_TRUE(readNumbers(killed.path(), seen));
    EXPECT_TRUE(seen == before() || seen == numbersFrom(1, kRows, 0)) << seen.size() << " rows";
  }
}

}  // namespace
