// The rollback journal as a file of a shared folder: stale files beside a table, journals
// crafted to reach outside the folder, genuine journals damaged after their writer died,
// special files under the journal's or a table's name, and the flushes a commit makes.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "store/database.h"
#include "store/error.h"
#include "store/file_io.h"
#include "store/tables.h"
#include "tests/durability/numbered_rows.h"
#include "tests/durability/purchases.h"
#include "tests/durability/test_io.h"
#include "tests/support/temp_folder.h"

namespace {

using durability::Installed;
using durability::kTable;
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
const Database::Options kNoFlush{false};

std::vector<qint64> numbersIn(const QString& folder) {
  Database db(folder, kNoFlush);
  std::vector<qint64> numbers;
  for (const ledger& row : db.open<ledger>(kTable).select()) {
    EXPECT_TRUE(durability::isWhole(row)) << row.num;
    numbers.push_back(row.num);
  }
  return numbers;
}

// The pictures a write block leaves, one before each call that changes a file.
std::vector<Picture> picturesOf(const QString& folder, const std::function<void(Database&)>& work) {
  TestIo io(folder);
  {
    Database db(folder, kNoFlush);
    Installed installed(io);
    io.takePictures();
    work(db);
  }
  return io.pictures();
}

void deleteTag(Database& db, qint64 tag) {
  auto t = db.open<ledger>(kTable);
  db.write([&] { t.deleteWhere(store::where(&ledger::id_cpt, tag)); });
}

// A compaction killed after its commit leaves its old file; a later compaction of the same
// table killed once its journal is written must not put that old file back: every row
// committed in between is still there.
TEST(StaleOldFile, IsNeverRolledBackOverTheTable) {
  TempFolder folder;
  {
    Database db(folder.path(), kNoFlush);
    db.create<ledger>(kTable);
    auto t = db.open<ledger>(kTable);
    db.write([&] {
      for (qint64 num = 1; num <= 30; ++num) t.append(numberedRow(num, num % 3));
    });
  }
  // Compaction A, killed between its commit (the journal gone) and the removal of its old file.
  const auto a = picturesOf(folder.path(), [](Database& db) { deleteTag(db, 0); });
  const Picture* afterCommit = nullptr;
  for (const Picture& p : a) {
    if (p.count(QStringLiteral("reg.dbf.old")) && !p.count(kJournal)) afterCommit = &p;
  }
  ASSERT_NE(afterCommit, nullptr);
  const QByteArray staleOld = afterCommit->at(QStringLiteral("reg.dbf.old"));
  TempFolder killedA;
  restore(*afterCommit, killedA.path());
  // Rows added and committed since.
  {
    Database db(killedA.path(), kNoFlush);
    auto t = db.open<ledger>(kTable);
    db.write([&] { t.append(numberedRow(31, 1)); });
    db.write([&] { t.append(numberedRow(32, 2)); });
  }
  std::vector<qint64> committed;
  for (qint64 num = 1; num <= 32; ++num) {
    if (num % 3 != 0 || num > 30) committed.push_back(num);
  }
  ASSERT_EQ(numbersIn(killedA.path()), committed);
  EXPECT_FALSE(QFile::exists(killedA.file(QStringLiteral("reg.dbf.old"))))
      << "the next writer removes it before its first journal";
  // Compaction B, killed as soon as its journal is under its name.
  const auto b = picturesOf(killedA.path(), [](Database& db) { deleteTag(db, 1); });
  const Picture* journalWritten = nullptr;
  for (const Picture& p : b) {
    if (p.count(kJournal)) {
      journalWritten = &p;
      break;
    }
  }
  ASSERT_NE(journalWritten, nullptr);
  // As it was left, and with compaction A's old file in place of B's.
  Picture withStale = *journalWritten;
  withStale[QStringLiteral("reg.dbf.old")] = staleOld;
  for (const Picture* picture : std::vector<const Picture*>{journalWritten, &withStale}) {
    SCOPED_TRACE(picture == journalWritten ? "its own old file" : "a stale old file");
    TempFolder killedB;
    restore(*picture, killedB.path());
    EXPECT_EQ(numbersIn(killedB.path()), committed);
    EXPECT_FALSE(QFile::exists(killedB.file(kJournal)));
    EXPECT_FALSE(QFile::exists(killedB.file(QStringLiteral("reg.dbf.old"))));
  }
}

// ---------------------------------------------------------------- crafted journals

void putU64(QByteArray& out, quint64 v) {
  for (int i = 0; i < 8; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A journal as this system writes it: the magic, the entries' length and FNV-1a checksum, the
// state byte, the entries. Here one entry that puts table `name` back to `size` bytes with
// `header`, and says the block left it `size` bytes long with a hash no table gives.
QByteArray craftedJournal(const QByteArray& name, qint64 size, const QByteArray& header) {
  QByteArray entries;
  entries.append('T');
  putU64(entries, static_cast<quint64>(name.size()));
  entries.append(name);
  putU64(entries, static_cast<quint64>(size));
  putU64(entries, static_cast<quint64>(header.size()));
  entries.append(header);
  putU64(entries, static_cast<quint64>(size));
  putU64(entries, 0);
  quint64 h = 1469598103934665603ULL;
  for (const char c : entries) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  QByteArray bytes("ORBILAN JOURNAL3");
  putU64(bytes, static_cast<quint64>(entries.size()));
  putU64(bytes, h);
  bytes.append('\0');
  return bytes + entries;
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Whether opening the folder is refused with a message naming the journal.
::testing::AssertionResult refused(const QString& folder) {
  try {
    Database db(folder, kNoFlush);
    db.open<ledger>(kTable).size();
  } catch (const StoreError& e) {
    if (e.message().contains(QStringLiteral("orbilan.jnl"))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "refused without naming the journal: " << e.message().toStdString();
  }
  return ::testing::AssertionFailure() << "opened";
}

// Journals whose table names leave the folder or name no table of it: nothing outside the
// folder changes, nor inside, and the folder is refused with the journal kept.
TEST(CraftedJournal, NamingWhatIsNotATableOfTheFolderIsRefusedAndChangesNothing) {
  TempFolder root;
  QDir(root.path()).mkdir(QStringLiteral("data"));
  QDir(root.path()).mkdir(QStringLiteral("outside"));
  const QString data = root.file(QStringLiteral("data"));
  const QString victim = root.file(QStringLiteral("outside/victim.dbf"));
  {
    Database db(data, kNoFlush);
    db.create<ledger>(kTable);
    auto t = db.open<ledger>(kTable);
    db.write([&] {
      for (qint64 num = 1; num <= 5; ++num) t.append(numberedRow(num, 1));
    });
  }
  const QString table = QDir(data).filePath(QStringLiteral("reg.dbf"));
  const QByteArray tableBytes = fileBytes(table);
  // The victim is a table too, so that only the name can keep it safe.
  writeFile(victim, tableBytes);
  ASSERT_TRUE(QFile::link(victim, QDir(data).filePath(QStringLiteral("away.dbf"))));
  const int headerLength =
      static_cast<unsigned char>(tableBytes[8]) | static_cast<unsigned char>(tableBytes[9]) << 8;
  const QByteArray header = tableBytes.first(headerLength);

  const std::vector<QByteArray> names = {
      "../outside/victim",
      QFile::encodeName(root.file(QStringLiteral("outside/victim"))),  // absolute
      QByteArray("reg\0../outside/victim", 22),
      "reg/../../outside/victim",
      "..",
      "unknown",
      "away",  // a link to a file outside the folder
      "REG",
  };
  for (const QByteArray& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray journal = craftedJournal(name, 12, header);
    writeFile(QDir(data).filePath(kJournal), journal);
    EXPECT_TRUE(refused(data));
    EXPECT_EQ(fileBytes(victim), tableBytes);
    EXPECT_EQ(fileBytes(table), tableBytes);
    EXPECT_EQ(fileBytes(QDir(data).filePath(kJournal)), journal) << "the journal is kept";
  }
  // The same journal naming the folder's own table is a journal like any other.
  writeFile(QDir(data).filePath(kJournal), craftedJournal("reg", tableBytes.size(), header));
  EXPECT_EQ(numbersIn(data), (std::vector<qint64>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(QFile::exists(QDir(data).filePath(kJournal)));
}

// ---------------------------------------------------------------- damaged genuine journals

qint64 purchasesIn(const QString& folder) {
  Database db(folder, kNoFlush);
  return durability::checkPurchases(db);
}

// The ways a journal is found damaged after its writer died: cut short, a bit flipped,
// emptied, replaced by a folder, a FIFO or a link to a device.
struct Damage {
  std::string what;
  std::function<void(const QString& journal, const QByteArray& bytes)> apply;
};

std::vector<Damage> damages(qsizetype size) {
  std::vector<Damage> list;
  for (const qsizetype cut : {qsizetype{0}, qsizetype{1}, qsizetype{16}, qsizetype{31},
                              qsizetype{32}, qsizetype{33}, size / 2, size - 1}) {
    list.push_back({"cut to " + std::to_string(cut),
                    [cut](const QString& j, const QByteArray& b) { writeFile(j, b.first(cut)); }});
  }
  for (const qsizetype at : {qsizetype{0}, qsizetype{20}, qsizetype{40}, size / 2, size - 1}) {
    list.push_back(
        {"bit flipped at " + std::to_string(at), [at](const QString& j, const QByteArray& b) {
           QByteArray flipped = b;
           flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
           writeFile(j, flipped);
         }});
  }
  list.push_back({"replaced by a folder", [](const QString& j, const QByteArray&) {
                    QFile::remove(j);
                    ASSERT_TRUE(QDir().mkdir(j));
                  }});
  list.push_back({"replaced by a FIFO", [](const QString& j, const QByteArray&) {
                    QFile::remove(j);
                    ASSERT_EQ(::mkfifo(QFile::encodeName(j).constData(), 0644), 0);
                  }});
  list.push_back({"a link to /dev/zero", [](const QString& j, const QByteArray&) {
                    QFile::remove(j);
                    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), j));
                  }});
  return list;
}

// What stands under the journal's name, whatever it is, to tell it was kept as it was.
std::string kept(const QString& path) {
  struct stat st {};
  const QByteArray p = QFile::encodeName(path);
  if (::lstat(p.constData(), &st) != 0) return "nothing";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISLNK(st.st_mode)) return "a link";
  return "a file of " + fileBytes(path).toHex().toStdString();
}

// A purchase stored by a copy that dies inside its commit, its journal then damaged: the next
// copy either rolls back the purchase whole or refuses the folder, the journal kept as it
// is; never a half purchase without a word.
TEST(DamagedJournal, IsNeverDroppedWhenTablesMayHaveBeenTouched) {
  TempFolder shop;
  durability::prepareShop(shop.path());
  durability::setUpStoring();
  {
    Database db(shop.path(), kNoFlush);
    ASSERT_FALSE(purchasing::storePurchase(db, durability::purchaseEntry(1, 1)).refusal);
  }
  std::vector<Picture> pictures;
  {
    TestIo io(shop.path());
    Database db(shop.path(), kNoFlush);
    Installed installed(io);
    io.takePictures();
    ASSERT_FALSE(purchasing::storePurchase(db, durability::purchaseEntry(1, 2)).refusal);
    for (const Picture& p : io.pictures()) {
      if (p.count(kJournal)) pictures.push_back(p);
    }
  }
  ASSERT_GE(pictures.size(), 3u) << "killed with the journal written, tables untouched to all";
  int refusals = 0;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const QByteArray journal = pictures[i].at(kJournal);
    for (const Damage& damage : damages(journal.size())) {
      SCOPED_TRACE("killed at journal picture " + std::to_string(i) + ", journal " + damage.what);
      TempFolder killed;
      restore(pictures[i], killed.path());
      const QString path = killed.file(kJournal);
      damage.apply(path, journal);
      const std::string before = kept(path);
      try {
        const qint64 stored = purchasesIn(killed.path());
        EXPECT_EQ(stored, 1) << "a damaged journal was applied";
      } catch (const StoreError& e) {
        ++refusals;
        EXPECT_TRUE(e.message().contains(QStringLiteral("orbilan.jnl")))
            << e.message().toStdString();
        EXPECT_EQ(kept(path), before) << "the journal is kept as it is";
      } catch (const std::exception& e) {
        ADD_FAILURE() << "a half purchase: " << e.what();
      }
    }
  }
  EXPECT_GT(refusals, 0);
}

// A FIFO under the journal's name, a table's or the lock file's: a message at once, never a
// folder that hangs.
TEST(SpecialFile, UnderTheJournalsATablesOrTheLocksNameGivesAMessageAtOnce) {
  for (const QString& name : {kJournal, QStringLiteral("reg.dbf"), QStringLiteral("orbilan.lck")}) {
    for (const bool fifo : {true, false}) {
      SCOPED_TRACE(name.toStdString() + (fifo ? " as a FIFO" : " as a folder"));
      TempFolder folder;
      {
        Database db(folder.path(), kNoFlush);
        db.create<ledger>(kTable);
      }
      const QString path = folder.file(name);
      QFile::remove(path);
      if (fifo) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
      } else {
        ASSERT_TRUE(QDir().mkdir(path));
      }
      const auto began = std::chrono::steady_clock::now();
      QString message;
      try {
        Database db(folder.path(), kNoFlush);
        db.open<ledger>(kTable).size();
      } catch (const StoreError& e) {
        message = e.message();
      }
      EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
      const QString shown = name == QStringLiteral("reg.dbf") ? QStringLiteral("reg") : name;
      EXPECT_TRUE(message.contains(shown)) << message.toStdString();
      if (!fifo) {
        EXPECT_TRUE(message.contains(QStringLiteral("dossier"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("écrit"))) << message.toStdString();
      }
    }
  }
}

// A block that meets a full disk or a failing disk says so in French, the system's own words
// only after, in brackets.
TEST(SystemErrors, AreSaidInFrench) {
  struct Case {
    durability::Failure failure;
    const char* said;
    const char* system;
  } cases[] = {
      {durability::Failure::DiskFull, "le disque est plein", "[No space left on device]"},
      {durability::Failure::Error, "erreur d'entrée-sortie du disque", "[Input/output error]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    TempFolder folder;
    Database db(folder.path(), kNoFlush);
    db.create<ledger>(kTable);
    auto t = db.open<ledger>(kTable);
    TestIo io(folder.path());
    QString message;
    {
      Installed installed(io);
      io.fail(TestIo::Call::Pwrite, 1, c.failure);
      try {
        db.write([&] { t.append(numberedRow(1, 1)); });
      } catch (const StoreError& e) {
        message = e.message();
      }
    }
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.said))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.system) + u'.')) << message.toStdString();
    EXPECT_EQ(t.size(), 0);
  }
}

// ---------------------------------------------------------------- flushes

// The real file I/O, counting the flushes of each file and of each folder.
class CountingIo : public store::FileIo {
 public:
  int open(const char* path, int flags, mode_t mode) override {
    const int fd = FileIo::open(path, flags, mode);
    if (fd >= 0) paths_[fd] = path;
    return fd;
  }
  int fsync(int fd) override {
    ++flushes_[paths_[fd]];
    return FileIo::fsync(fd);
  }
  int fdatasync(int fd) override {
    ++flushes_[paths_[fd]];
    return FileIo::fdatasync(fd);
  }
  int rename(const char* from, const char* to) override {
    renamed_[from] = to;
    return FileIo::rename(from, to);
  }
  // Flushes by file, a file renamed counted under its last name.
  std::map<std::string, int> flushes() const {
    std::map<std::string, int> byName;
    for (const auto& [path, n] : flushes_) {
      std::string name = path;
      while (renamed_.count(name)) name = renamed_.at(name);
      byName[name] += n;
    }
    return byName;
  }

 private:
  std::map<int, std::string> paths_;
  std::map<std::string, int> flushes_;
  std::map<std::string, std::string> renamed_;
};

// A document flushes each file it writes once, the journal included, and the folder once, when
// the journal is named, before any table is touched; the journal's removal is not flushed (a
// journal a power cut brings back finds its tables written and keeps the block). A
// compaction's rename over its table adds one flush of the folder before the commit. The
// store's flush counter sees the same flushes.
TEST(Flushes, AreOnePerTouchedFileAndOneForTheFolder) {
  TempFolder shop;
  durability::prepareShop(shop.path());
  durability::setUpStoring();
  const std::string folder = QFile::encodeName(shop.path()).toStdString();
  struct Case {
    const char* what;
    std::function<void(Database&)> work;
    int folderFlushes;
  };
  const std::vector<Case> cases = {
      {"a purchase",
       [](Database& db) {
         ASSERT_FALSE(purchasing::storePurchase(db, durability::purchaseEntry(1, 1)).refusal);
       },
       1},
      {"a deletion, which compacts",
       [](Database& db) {
         auto lots = db.open<store::stk>();
         db.write([&] { lots.deleteWhere(store::where(&store::stk::id_dpt, 1)); });
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Database db(shop.path());
    CountingIo io;
    const std::uint64_t before = store::flushCount();
    {
      Installed installed(io);
      c.work(db);
    }
    int total = 0;
    int files = 0;
    for (const auto& [path, n] : io.flushes()) {
      SCOPED_TRACE(path);
      total += n;
      if (path == folder) {
        EXPECT_EQ(n, c.folderFlushes);
      } else {
        ++files;
        EXPECT_EQ(n, 1);
      }
    }
    EXPECT_GE(files, 2) << "the journal and a table at least";
    std::cout << c.what << ": " << files << " files, " << total << " flushes\n";
    EXPECT_EQ(store::flushCount() - before, static_cast<std::uint64_t>(total));
  }
}

}  // namespace
