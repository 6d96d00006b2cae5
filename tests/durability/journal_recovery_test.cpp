// A journal found by the next copy: one whose removal a power cut undid, every table written
// and flushed, keeps its block; one cut short anywhere before, or refused by its writer, rolls
// it back. The folders here are what a power cut can leave: the tables as the block left them
// or as they were, a piece of a table written or not, a page of the block's records lost.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QFile>
#include <QFileInfo>

#include "store/database.h"
#include "store/error.h"
#include "store/file_io.h"
#include "tests/durability/numbered_rows.h"
#include "tests/durability/purchases.h"
#include "tests/durability/test_io.h"
#include "tests/support/temp_folder.h"

namespace {

using durability::Installed;
using durability::ledger;
using durability::numberedRow;
using durability::Picture;
using durability::pictureOf;
using durability::restore;
using durability::TestIo;
using store::Database;
using store::StoreError;
using testing_support::TempFolder;

const QString kJournal = QStringLiteral("orbilan.jnl");
// The journal's state byte, after its magic, length and checksum: live or refused.
constexpr qsizetype kStateAt = 32;
constexpr char kRefused = '\xFF';
const Database::Options kNoFlush{false};

bool isJournal(const char* path) { return QByteArray(path).endsWith("/orbilan.jnl"); }

// The real file I/O, taking the two pictures of a commit that matter here: just after its
// journal is named, no table touched yet, and just before the journal's removal, every table
// written (and flushed).
class CommitMoments : public store::FileIo {
 public:
  explicit CommitMoments(QString folder) : folder_(std::move(folder)) {}
  int rename(const char* from, const char* to) override {
    const int result = FileIo::rename(from, to);
    if (result == 0 && isJournal(to)) named_ = pictureOf(folder_);
    return result;
  }
  int unlink(const char* path) override {
    if (isJournal(path)) written_ = pictureOf(folder_);
    return FileIo::unlink(path);
  }
  const Picture& named() const { return named_; }
  const Picture& written() const { return written_; }

 private:
  QString folder_;
  Picture named_;
  Picture written_;
};

// A write block on a folder, and what a fresh copy reads of the folder: a text that tells the
// state before the block from the state after it, or a throw when the rows are not whole.
struct Block {
  std::string what;
  std::function<void(const QString& folder)> setUp;
  std::function<void(Database&)> work;
  std::function<std::string(const QString& folder)> seen;
};

std::string purchasesSeen(const QString& folder) {
  Database db(folder, kNoFlush);
  return std::to_string(durability::checkPurchases(db)) + " purchases";
}

std::string rowsSeen(const QString& folder) {
  Database db(folder, kNoFlush);
  std::ostringstream out;
  for (const QString& table : {QStringLiteral("reg"), QStringLiteral("cli")}) {
    out << table.toStdString() << ":";
    for (const ledger& row : db.open<ledger>(table).select()) {
      if (!durability::isWhole(row)) throw std::runtime_error("a torn row");
      out << ' ' << row.num << '/' << row.id_cpt;
    }
    out << '\n';
  }
  return out.str();
}

void fill(const QString& folder, const QString& table, qint64 rows) {
  Database db(folder, kNoFlush);
  db.create<ledger>(table);
  auto t = db.open<ledger>(table);
  db.write([&] {
    for (qint64 num = 1; num <= rows; ++num) t.append(numberedRow(num, num % 3));
  });
}

std::vector<Block> blocks() {
  return {
      {"a purchase",
       [](const QString& folder) {
         durability::prepareShop(folder);
         durability::setUpStoring();
         Database db(folder, kNoFlush);
         for (qint64 i = 1; i <= 2; ++i) {
           ASSERT_FALSE(purchasing::storePurchase(db, durability::purchaseEntry(1, i)).refusal);
         }
       },
       [](Database& db) {
         ASSERT_FALSE(purchasing::storePurchase(db, durability::purchaseEntry(1, 3)).refusal);
       },
       purchasesSeen},
      {"a compaction beside a table changed in place",
       [](const QString& folder) {
         fill(folder, QStringLiteral("reg"), 300);
         fill(folder, QStringLiteral("cli"), 50);
       },
       [](Database& db) {
         auto reg = db.open<ledger>(QStringLiteral("reg"));
         auto cli = db.open<ledger>(QStringLiteral("cli"));
         db.write([&] {
           reg.deleteWhere(store::where(&ledger::id_cpt, 0));
           reg.append(numberedRow(301, 1));
           cli.replace(9, numberedRow(10, 7));
           cli.append(numberedRow(51, 1));
         });
       },
       rowsSeen},
      // Over 16 MB of rows: the first ones go into the file before the commit, beyond the
      // counted records, and one of them is replaced afterwards.
      {"a large block",
       [](const QString& folder) {
         fill(folder, QStringLiteral("reg"), 20);
         fill(folder, QStringLiteral("cli"), 20);
       },
       [](Database& db) {
         auto reg = db.open<ledger>(QStringLiteral("reg"));
         db.write([&] {
           for (qint64 num = 21; num <= 90'000; ++num) reg.append(numberedRow(num, 1));
           reg.replace(4, numberedRow(5, 8));
           reg.replace(30, numberedRow(31, 8));
         });
       },
       rowsSeen},
  };
}

struct Moments {
  Picture named;    // the journal named, no table touched
  Picture written;  // every table written, the journal about to go
  std::string before;
  std::string after;
};

Moments momentsOf(const Block& block) {
  Moments m;
  TempFolder folder;
  block.setUp(folder.path());
  m.before = block.seen(folder.path());
  CommitMoments io(folder.path());
  {
    Database db(folder.path(), kNoFlush);
    Installed installed(io);
    block.work(db);
  }
  m.after = block.seen(folder.path());
  m.named = io.named();
  m.written = io.written();
  return m;
}

// What a fresh copy makes of a folder a power cut left: the text it reads, the journal gone and
// no old file left beside a table.
std::string recovered(const Block& block, const Picture& picture) {
  TempFolder killed;
  restore(picture, killed.path());
  const std::string seen = block.seen(killed.path());
  EXPECT_FALSE(QFile::exists(killed.file(kJournal)));
  for (const auto& [name, bytes] : pictureOf(killed.path())) {
    EXPECT_FALSE(name.endsWith(QStringLiteral(".old"))) << name.toStdString();
  }
  return seen;
}

// The journal's removal was lost to a power cut after every table was written and flushed:
// the block is kept whole, not rolled back after the window said it was stored.
TEST(JournalBroughtBack, KeepsTheBlockWhenEveryTableWasWritten) {
  for (const Block& block : blocks()) {
    SCOPED_TRACE(block.what);
    const Moments m = momentsOf(block);
    ASSERT_NE(m.before, m.after);
    ASSERT_TRUE(m.written.count(kJournal));
    EXPECT_EQ(recovered(block, m.written), m.after);
    // Found again after that copy's own removal was lost: the same block, kept again.
    TempFolder twice;
    restore(m.written, twice.path());
    block.seen(twice.path());
    Picture again = pictureOf(twice.path());
    again[kJournal] = m.written.at(kJournal);
    EXPECT_EQ(recovered(block, again), m.after);
  }
}

// The real file I/O, logging the flushes and removals of files by canonical path, in order.
class CallLog : public store::FileIo {
 public:
  int open(const char* path, int flags, mode_t mode) override {
    const int fd = FileIo::open(path, flags, mode);
    if (fd >= 0) paths_[fd] = canonical(path);
    return fd;
  }
  int fsync(int fd) override {
    calls_.push_back("flush " + paths_[fd]);
    return FileIo::fsync(fd);
  }
  int fdatasync(int fd) override {
    calls_.push_back("flush " + paths_[fd]);
    return FileIo::fdatasync(fd);
  }
  int unlink(const char* path) override {
    calls_.push_back("unlink " + canonical(path));
    return FileIo::unlink(path);
  }
  // Where the call is in the log, or -1.
  int at(const std::string& call, int from = 0) const {
    for (int i = from; i < static_cast<int>(calls_.size()); ++i) {
      if (calls_[i] == call) return i;
    }
    return -1;
  }

 private:
  static std::string canonical(const char* path) {
    return QFile::encodeName(QFileInfo(QFile::decodeName(path)).canonicalFilePath()).toStdString();
  }
  std::map<int, std::string> paths_;
  std::vector<std::string> calls_;
};

// The writer may have died before its own flushes: the copy that keeps its block flushes every
// table it wrote (and the folder, where a compaction renamed a file over a table) before the
// journal goes, then the folder once more, so that its removal outlives a power cut.
TEST(JournalBroughtBack, FlushesWhatItKeepsBeforeTheJournalGoes) {
  for (const Block& block : blocks()) {
    SCOPED_TRACE(block.what);
    const Moments m = momentsOf(block);
    TempFolder folder;
    restore(m.written, folder.path());
    CallLog log;
    {
      Installed installed(log);
      Database db(folder.path());
    }
    const std::string path =
        QFile::encodeName(QFileInfo(folder.path()).canonicalFilePath()).toStdString();
    const int removal = log.at("unlink " + path + "/orbilan.jnl");
    ASSERT_GE(removal, 0);
    bool compacted = false;
    for (const auto& [name, bytes] : m.written) {
      if (name == kJournal || name.endsWith(QStringLiteral(".old"))) continue;
      if (m.named.count(name) && m.named.at(name) == bytes) continue;
      SCOPED_TRACE(name.toStdString());
      const int flush = log.at("flush " + path + "/" + name.toStdString());
      EXPECT_GE(flush, 0);
      EXPECT_LT(flush, removal);
      compacted = compacted || m.written.count(name + QStringLiteral(".old"));
    }
    if (compacted) {
      const int first = log.at("flush " + path);
      EXPECT_GE(first, 0);
      EXPECT_LT(first, removal);
    }
    EXPECT_GT(log.at("flush " + path, removal), removal);
  }
}

// The folders a power cut may leave of a block cut short: every table written but one, a
// piece of one table written or not (the header and its count, a replaced record, the block's
// records), a page of the block's records lost. A compacted table is its old file or its new
// one, whole (the new one reached the disk before the journal named it). Each is rolled back.
struct Mixture {
  std::string what;
  Picture picture;
};

std::vector<Mixture> cutShort(const Moments& m) {
  std::vector<Mixture> list;
  for (const auto& [name, after] : m.written) {
    if (name == kJournal || name.endsWith(QStringLiteral(".old"))) continue;
    const QByteArray before = m.named.count(name) ? m.named.at(name) : QByteArray();
    if (before == after) continue;
    const std::string file = name.toStdString();
    auto with = [&](const QByteArray& bytes) {
      Picture p = m.written;
      p[name] = bytes;
      return p;
    };
    list.push_back({file + " as before", with(before)});
    if (m.written.count(name + QStringLiteral(".old"))) continue;  // compacted: whole files only
    // Each run of bytes that differ, alone not written and alone written.
    const qsizetype common = std::min(before.size(), after.size());
    for (qsizetype at = 0; at < common;) {
      if (before[at] == after[at]) {
        ++at;
        continue;
      }
      qsizetype end = at;
      while (end < common && before[end] != after[end]) ++end;
      const std::string where = std::to_string(at) + ".." + std::to_string(end);
      QByteArray notWritten = after;
      notWritten.replace(at, end - at, before.mid(at, end - at));
      list.push_back({file + " but bytes " + where, with(notWritten)});
      QByteArray onlyThis = before;
      onlyThis.replace(at, end - at, after.mid(at, end - at));
      list.push_back({file + " with only bytes " + where, with(onlyThis)});
      at = end;
    }
    if (after.size() > before.size()) {
      list.push_back({file + " without the block's records", with(after.first(before.size()))});
      list.push_back({file + " with the block's records, nothing else",
                      with(before + after.sliced(before.size()))});
      // A page of the file not on the disk: what it held before, nothing past the old end.
      for (const qsizetype at :
           {before.size(), before.size() + (after.size() - before.size()) / 2}) {
        QByteArray lost = after;
        const qsizetype page = at / 4096 * 4096;
        for (qsizetype i = page; i < std::min<qsizetype>(page + 4096, after.size()); ++i) {
          lost[i] = i < before.size() ? before[i] : '\0';
        }
        list.push_back({file + " with a page lost at " + std::to_string(page), with(lost)});
      }
    }
  }
  return list;
}

TEST(JournalBroughtBack, RollsBackABlockCutShort) {
  for (const Block& block : blocks()) {
    SCOPED_TRACE(block.what);
    const Moments m = momentsOf(block);
    const std::vector<Mixture> mixtures = cutShort(m);
    ASSERT_GE(mixtures.size(), 4u);
    EXPECT_EQ(recovered(block, m.named), m.before) << "no table touched";
    for (const Mixture& mixture : mixtures) {
      SCOPED_TRACE(mixture.what);
      try {
        EXPECT_EQ(recovered(block, mixture.picture), m.before);
      } catch (const std::exception& e) {
        ADD_FAILURE() << "not rolled back: " << e.what();
      }
    }
  }
}

// A journal its writer marked refused is rolled back even with every table written; a state
// byte that is neither live nor refused is damage, and the folder is refused as for any other.
TEST(RefusedJournal, IsRolledBackWhateverTheTablesShow) {
  for (const Block& block : blocks()) {
    SCOPED_TRACE(block.what);
    const Moments m = momentsOf(block);
    Picture refused = m.written;
    refused[kJournal][kStateAt] = kRefused;
    EXPECT_EQ(recovered(block, refused), m.before);

    Picture damaged = m.written;
    damaged[kJournal][kStateAt] = '\x01';
    TempFolder folder;
    restore(damaged, folder.path());
    try {
      block.seen(folder.path());
      ADD_FAILURE() << "opened";
    } catch (const StoreError& e) {
      EXPECT_TRUE(e.message().contains(kJournal)) << e.message().toStdString();
    }
    QFile kept(folder.file(kJournal));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged.at(kJournal));
  }
}

// The last table's flush fails: the block is reported failed and rolled back in its copy. From
// the moment the journal is marked refused, a copy killed at any point (every table still
// written, or partly put back) leaves the block absent: never kept later after its failure was
// reported.
TEST(FailedCommit, IsNeverKeptFromItsJournal) {
  const std::vector<Block> all = blocks();
  const Block& block = all.front();  // a purchase
  TempFolder shop;
  block.setUp(shop.path());
  const std::string before = block.seen(shop.path());
  const Picture start = pictureOf(shop.path());
  TestIo counting(shop.path());
  {
    TempFolder copy;
    restore(start, copy.path());
    Database db(copy.path());
    Installed installed(counting);
    block.work(db);
  }
  TestIo io(shop.path());
  bool threw = false;
  {
    Database db(shop.path());
    Installed installed(io);
    io.fail(TestIo::Call::Fsync, counting.fsyncs());
    io.takePictures();
    try {
      block.work(db);
    } catch (const StoreError&) {
      threw = true;
    }
  }
  ASSERT_TRUE(threw);
  EXPECT_EQ(block.seen(shop.path()), before);
  int afterRefusal = 0;
  for (std::size_t i = 0; i < io.pictures().size(); ++i) {
    const Picture& p = io.pictures()[i];
    if (!p.count(kJournal) || p.at(kJournal).size() <= kStateAt ||
        p.at(kJournal)[kStateAt] != kRefused) {
      continue;
    }
    SCOPED_TRACE("killed before file call " + std::to_string(i + 1));
    ++afterRefusal;
    EXPECT_EQ(recovered(block, p), before);
  }
  EXPECT_GT(afterRefusal, 0);
}

}  // namespace
