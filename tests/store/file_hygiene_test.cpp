// What the table files look like on disk: bytes other programs stored, modes, links, flags.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "store/database.h"
#include "store/error.h"
#include "store/file_io.h"
#include "store/file_kind.h"
#include "store/table.h"
#include "store/text.h"
#include "tests/support/sample_rows.h"
#include "tests/support/temp_folder.h"

using store::Database;
using store::StoreError;
using store::where;
using testing_support::ledger;
using testing_support::TempFolder;

namespace {

// A row in which only the number and the label vary, since those are what the tests look for.
ledger entry(qint64 num, const QString& lib) {
  return ledger{num, QDate(2026, 3, 5), QStringLiteral("ENTREE"), store::Decimal(1), 1, lib};
}

class FileHygiene : public ::testing::Test {
 protected:
  TempFolder folder;
  Database db{folder.path(), Database::Options{false}};

  // Creates the table on the first call and just opens it on later ones.
  store::Table<ledger> cashBook() {
    if (!db.exists(QStringLiteral("reg"))) db.create<ledger>(QStringLiteral("reg"));
    return db.open<ledger>(QStringLiteral("reg"));
  }
  // Numbers start at 1 and rows at 0, so row i holds num i + 1.
  void fill(store::Table<ledger>& t, int rows) {
    db.write([&] {
      for (int i = 1; i <= rows; ++i) t.append(entry(i, QStringLiteral("ligne %1").arg(i)));
    });
  }
  // Header length, record length and the file's bytes.
  QByteArray bytes() {
    QFile f(db.pathOf(QStringLiteral("reg")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  // Reads two bytes, low byte first: 0x41 0x01 gives 0x0141 = 321. The casts matter because char
  // may be signed, and a byte such as 0x81 would otherwise turn the result negative.
  static int u16(const QByteArray& b, int at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
  }
  // Writes into the file behind the store's back. The tests close the tables first and open them
  // again afterwards, so that the change is read from disk.
  void patch(qint64 offset, const QByteArray& with) {
    QFile f(db.pathOf(QStringLiteral("reg")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(offset);
    f.write(with);
  }
  // Gives the offset of a record's flag byte from the header length at 8 and the record length at
  // 10. With a header of 225 bytes and records of 90, record 2 would start at 225 + 2 x 90 = 405.
  qint64 recordAt(int index) {
    const QByteArray b = bytes();
    return u16(b, 8) + qint64{index} * u16(b, 10);
  }
};

// lib is the last field: its first byte is after the flag and num(10), date(8), op(6),
// mont(14), id_cpt(10).
constexpr int kLibAt = 1 + 10 + 8 + 6 + 14 + 10;

TEST_F(FileHygiene, BytesWithoutACharacterAreReadAndWrittenBackUnchanged) {
  auto t = cashBook();
  fill(t, 1);
  db.closeAll();
  // The length is given explicitly: five bytes without a character, then a blank and two letters.
  const QByteArray stored("\x81\x8D\x8F\x90\x9D ok", 8);
  patch(recordAt(0) + kLibAt, stored);
  t = db.open<ledger>(QStringLiteral("reg"));
  ledger row = t.at(0);
  // Each byte must become one character, even without a meaning in the code page, or it could not
  // be written back.
  EXPECT_EQ(row.lib.size(), 8);
  row.op = QStringLiteral("SORTIE");
  db.write([&] { t.replace(0, row); });  // the row read can be stored again
  db.write([&] { t.append(row); });
  db.closeAll();
  const QByteArray after = bytes();
  EXPECT_EQ(after.mid(recordAt(0) + kLibAt, 8), stored);
  EXPECT_EQ(after.mid(recordAt(1) + kLibAt, 8), stored);
  EXPECT_EQ(store::toCp1252(row.lib), stored);
}

TEST_F(FileHygiene, ARefusalShowsTheCharacterOutsideTheCodePageWhole) {
  const QString car = QString::fromUtf8("\xF0\x9F\x9A\x97");  // a car: two UTF-16 halves
  // Confirms that the text really is a surrogate pair. Showing one half of it in a message would
  // be unreadable.
  ASSERT_EQ(car.size(), 2);
  for (const QString& text : {QStringLiteral("Phare ") + car, QStringLiteral("Pièce 日")}) {
    const QString expected = text.endsWith(car) ? car : QStringLiteral("日");
    try {
      store::toCp1252(text);
      // Reached only when nothing was thrown.
      ADD_FAILURE() << text.toStdString();
    } catch (const StoreError& e) {
      EXPECT_TRUE(e.message().contains(QStringLiteral("« %1 »").arg(expected)))
          << e.message().toStdString();
    }
  }
  auto t = cashBook();
  try {
    db.write([&] { t.append(entry(1, QStringLiteral("Phare ") + car)); });
    ADD_FAILURE();
  } catch (const StoreError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("« %1 »").arg(car)))
        << e.message().toStdString();
    // Through a table, the refusal has to name the field as well, so the user knows where to look.
    EXPECT_TRUE(e.message().contains(QStringLiteral("lib"))) << e.message().toStdString();
  }
  // The refused append must leave no partial row behind.
  EXPECT_EQ(t.size(), 0);
}

TEST_F(FileHygiene, UpperCasingStaysInTheCodePage) {
  // Plain Unicode upper-casing would turn ß into SS and µ into a Greek capital outside the code
  // page, so both must stay as they are. ÿ may change because Ÿ exists there.
  EXPECT_EQ(store::trimmedUpper(u" µm ß é š œ ž ÿ "), QStringLiteral("µM ß É Š Œ Ž Ÿ"));
  EXPECT_TRUE(store::fitsCp1252(store::trimmedUpper(u"µ")));
  EXPECT_TRUE(store::sameIgnoringCase(u"µéÿ", u"µÉŸ  "));
}

TEST_F(FileHygiene, ACompactionKeepsTheModeAndGroup) {
  auto t = cashBook();
  fill(t, 3);
  const QByteArray path = QFile::encodeName(db.pathOf(QStringLiteral("reg")));
  // Differs from the 0664 that new files get, so a compaction that forgot to copy the mode would
  // show.
  ASSERT_EQ(::chmod(path.constData(), 0640), 0);
  // A group of ours other than the one new files get, when there is one.
  gid_t groups[64];
  const int n = ::getgroups(64, groups);
  struct stat before {};
  ASSERT_EQ(::stat(path.constData(), &before), 0);
  // If the user belongs to no other group this stays the current one, and the check below then
  // proves less.
  gid_t group = before.st_gid;
  for (int i = 0; i < n; ++i) {
    if (groups[i] != before.st_gid) group = groups[i];
  }
  // An owner of -1 leaves the owner unchanged. Changing to a group one belongs to needs no special
  // rights.
  ASSERT_EQ(::chown(path.constData(), static_cast<uid_t>(-1), group), 0);
  db.write([&] { EXPECT_EQ(t.deleteWhere(where(&ledger::num, 2)), 1); });
  struct stat after {};
  ASSERT_EQ(::stat(path.constData(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);  // a new file, really compacted
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_gid, group);
  EXPECT_EQ(t.size(), 2);
}

TEST_F(FileHygiene, ATableThatIsALinkIsCompactedThroughToItsTarget) {
  auto t = cashBook();
  fill(t, 3);
  // Closed before the file is moved, so that the next open goes through the link.
  db.closeAll();
  const QString link = db.pathOf(QStringLiteral("reg"));
  const QString target = folder.file(QStringLiteral("elsewhere.bin"));
  ASSERT_TRUE(QFile::rename(link, target));
  ASSERT_TRUE(QFile::link(target, link));
  t = db.open<ledger>(QStringLiteral("reg"));
  db.write([&] { EXPECT_EQ(t.deleteWhere(where(&ledger::num, 1)), 1); });
  // Compaction puts a new file in place of the old one. Doing so under the link's name would
  // replace the link with a plain file and leave the target out of date.
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  // A second database reads the result from disk, not from what the first one holds in memory.
  Database again{folder.path(), Database::Options{false}};
  auto seen = again.open<ledger>(QStringLiteral("reg"));
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen.at(0).num, 2);
  QFile direct(target);
  ASSERT_TRUE(direct.open(QIODevice::ReadOnly));
  // Offset 4 holds the record count. Its low two bytes are enough for 2.
  EXPECT_EQ(u16(direct.read(12), 4), 2);  // the target holds the compacted table
}

TEST_F(FileHygiene, FilesAreNeverWorldWritableWhateverTheUmask) {
  // With no mask at all, the modes on disk are those the store asks for, and nothing takes a
  // world-write bit away by luck.
  const mode_t old = ::umask(0);
  {
    Database open{folder.path(), Database::Options{false}};
    open.create<ledger>(QStringLiteral("reg"));
    auto t = open.open<ledger>(QStringLiteral("reg"));
    open.write([&] {
      t.append(entry(1, QStringLiteral("a")));
      t.append(entry(2, QStringLiteral("b")));
    });
    // The deletion compacts the table, so the mode of the replacement file is covered too.
    open.write([&] { t.deleteWhere(where(&ledger::num, 1)); });
  }
  ::umask(old);
  int seen = 0;
  for (const QFileInfo& f : QDir(folder.path()).entryInfoList(QDir::Files | QDir::Hidden)) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(f.filePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IWOTH, 0u) << f.fileName().toStdString();
    ++seen;
  }
  EXPECT_GE(seen, 2);  // the table and the lock file
}

// The file I/O of the store, noting the mode of the journal as it gets its name.
class JournalModeIo : public store::FileIo {
 public:
  int rename(const char* from, const char* to) override {
    struct stat st {};
    // The mode is read before the rename, while the file still has its old name. If no journal is
    // renamed, mode stays 0 and the test fails.
    if (QByteArray(to).endsWith("orbilan.jnl") && ::stat(from, &st) == 0) mode = st.st_mode & 07777;
    return FileIo::rename(from, to);
  }
  mode_t mode = 0;
};

// One mode for every file of the folder, whatever the umask: a second user of the shop's group
// can write the tables, the lock file and the journal; nobody else can.
TEST(FolderFileMode, IsGroupWritableWhateverTheUmask) {
  // The mask 022 would cut 0664 down to 0644, and 077 to 0600. The expected mode therefore holds
  // only if it is set explicitly after creation.
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
    SCOPED_TRACE(mask);
    TempFolder folder;
    JournalModeIo io;
    const mode_t old = ::umask(mask);
    // Installed before the database exists and removed after the inner block has destroyed it, so
    // the file work of the closing goes through io as well. io must outlive both.
    store::setFileIo(&io);
    {
      Database db{folder.path()};
      db.create<ledger>(QStringLiteral("reg"));
      auto t = db.open<ledger>(QStringLiteral("reg"));
      db.write([&] { t.append(entry(1, QStringLiteral("a"))); });
    }
    store::setFileIo(nullptr);
    ::umask(old);
    EXPECT_EQ(io.mode, 0664u) << "the journal";
    for (const char* name : {"reg.dbf", "orbilan.lck"}) {
      struct stat st {};
      ASSERT_EQ(::stat(QFile::encodeName(folder.file(QString::fromLatin1(name))).constData(), &st),
                0);
      EXPECT_EQ(st.st_mode & 07777, 0664u) << name;
    }
  }
}

// The shared check of the paths a table or the folder names: a FIFO, a device or a folder is
// said at once; a plain file, or none, is left to the reader.
TEST(SpecialFileProblem, NamesFifosDevicesAndFolders) {
  TempFolder folder;
  const QString fifo = folder.file(QStringLiteral("tube"));
  // Opening a FIFO for reading blocks until someone writes, so the check has to recognise it
  // without opening it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  const QString plain = folder.file(QStringLiteral("photo.jpg"));
  // Creates an empty file, which is enough: its kind is checked, not its content.
  QFile(plain).open(QIODevice::WriteOnly);
  // An absent file and an empty path give no message here.
  struct Case {
    QString path;
    bool problem;
  } cases[] = {{fifo, true},
               {QStringLiteral("/dev/null"), true},
               {folder.path(), true},
               {plain, false},
               {folder.file(QStringLiteral("absent.jpg")), false},
               {QString(), false}};
  for (const Case& c : cases) {
    const QString problem = store::specialFileProblem(c.path);
    EXPECT_EQ(!problem.isEmpty(), c.problem) << c.path.toStdString();
    if (c.problem) {
      EXPECT_TRUE(problem.contains(c.path)) << problem.toStdString();
    }
  }
}

TEST_F(FileHygiene, ARecordWithAnUnknownFlagIsKeptAndNeverWrittenOver) {
  auto t = cashBook();
  fill(t, 2);
  db.closeAll();
  // Overwrites the flag byte of the second record and leaves its fields as they were.
  patch(recordAt(1), QByteArray(1, 'X'));
  t = db.open<ledger>(QStringLiteral("reg"));
  // The record still counts as a row and is not taken for a deleted one.
  EXPECT_EQ(t.size(), 2);
  db.write([&] { t.append(entry(3, QStringLiteral("troisième"))); });
  db.closeAll();
  const QByteArray after = bytes();
  // Three records: the new row was added at the end and did not reuse the place of the flagged
  // one.
  EXPECT_EQ(u16(after, 4), 3);
  EXPECT_EQ(after[recordAt(1)], 'X');
  // Skips the flag and reads the 10 characters of num, which must still be 2.
  EXPECT_EQ(after.mid(recordAt(1) + 1, 10).trimmed(), "2");
  EXPECT_EQ(after.mid(recordAt(2) + 1, 10).trimmed(), "3");
}

}  // namespace
