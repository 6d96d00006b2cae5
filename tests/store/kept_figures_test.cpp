/*
 * Checks that figures a run keeps on disk (two account balances, the next number, the rows holding
 * a part code) still agree with the rows, whatever happened since they were kept. Two independent
 * paths are compared: lookedUp asks the store's look-ups, which may answer from kept figures, and
 * scanned walks the rows. A run is a Database given the kept folder, while otherCopy opens the
 * same data without it. A run that is to leave figures behind goes out of scope before its files
 * are read or damaged.
 */
#include "store/kept_figures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "store/cash_book.h"
#include "store/clock.h"
#include "store/code_key.h"
#include "store/database.h"
#include "store/kept_rows.h"
#include "store/numbering.h"
#include "store/words.h"
#include "tests/support/temp_folder.h"

using store::Decimal;
using store::reg;
using store::stk;

namespace {

QString t(const char* text) { return QString::fromLatin1(text); }

// Cents become a two-decimal amount: 555 is 5.55 and 12345 is 123.45.
reg cashRow(qint64 num, const QString& op, int cents, qint64 account) {
  return reg{num, QDate(2026, 2, 1), op, Decimal::fromUnits(cents, 2), account, t("x")};
}
stk lot(const char* code, qint64 depot, qint64 qte) {
  return stk{t(code), depot, qte, Decimal(5), Decimal(5), QDate(2026, 2, 1)};
}

// The figures a run needs of the cash book and the lots, as its look-ups give them.
struct Figures {
  Decimal first;
  Decimal second;
  qint64 next = 0;
  std::vector<qint64> lotsA1;
  std::vector<qint64> lotsB7;
  // Compares the row lists element by element, so a list of the right length with one wrong or
  // misplaced row still fails.
  bool operator==(const Figures&) const = default;
};
// GoogleTest finds this by argument-dependent look-up, so it must stay in the namespace of
// Figures. Only the lengths of the lists are printed: two figures that print alike can still
// differ in their rows.
void PrintTo(const Figures& f, std::ostream* out) {
  *out << f.first.toString().toStdString() << " / " << f.second.toString().toStdString()
       << ", next " << f.next << ", A1 lots " << f.lotsA1.size() << ", B7 lots " << f.lotsB7.size();
}

// The codes asked for differ in case and blanks from the stored "A1" and " b7", so the key must
// fold both. Each codeKey result is dereferenced unchecked: use only codes that yield a key.
Figures lookedUp(store::Database& db) {
  const auto book = db.open<reg>();
  const auto lots = db.open<stk>();
  return {store::accountBalance(book, 1), store::accountBalance(book, 2),
          store::nextNumber(book, &reg::num),
          store::keptRows(lots, &stk::cd_pce, store::RowKey::Code, {*store::codeKey(t("a1"))}),
          store::keptRows(lots, &stk::cd_pce, store::RowKey::Code, {*store::codeKey(t("B7"))})};
}

// The same figures from a pass over every row.
Figures scanned(store::Database& db) {
  Figures f;
  // Starting from 0 makes the next number of an empty book 1.
  qint64 highest = 0;
  for (const reg& r : db.open<reg>().select()) {
    // Any operation other than money in is subtracted, so a third kind of row would count as money
    // out here.
    const Decimal signed_ = store::same(r.op, store::kMoneyIn) ? r.mont : Decimal(0) - r.mont;
    if (r.id_cpt == 1) f.first += signed_;
    if (r.id_cpt == 2) f.second += signed_;
    highest = std::max(highest, r.num);
  }
  f.next = highest + 1;
  const auto lots = db.open<stk>();
  // The lists hold the position i of each row, which is what keptRows is compared on. Returning
  // true carries the walk on to the next row.
  lots.forEachStored([&](qint64 i, const char* record) {
    const QString code = store::trimmedUpper(lots.decoded(record).cd_pce);
    if (code == t("A1")) f.lotsA1.push_back(i);
    if (code == t("B7")) f.lotsB7.push_back(i);
    return true;
  });
  return f;
}

// Writes the first row's amount straight into the file, as another program would.
void rewriteFirstAmount(store::Database& db, const char* amount) {
  const auto book = db.open<reg>();
  // The offset is used as counted from the start of a record; adding the header's length alone
  // therefore lands in the first row.
  const auto [field, at] = book.storedField(&reg::mont);
  const QByteArray path = db.pathOf(t("reg")).toLocal8Bit();
  const int fd = ::open(path.constData(), O_RDWR);
  ASSERT_GE(fd, 0);
  unsigned char head[12] = {};
  ASSERT_EQ(::pread(fd, head, sizeof head, 0), static_cast<ssize_t>(sizeof head));
  // A DBF header stores its own length in bytes 8 and 9, low byte first: 0x61 then 0x02 gives 0x61
  // + 0x200 = 609.
  const int headerLength = head[8] | head[9] << 8;
  // Padding on the left to the full width overwrites the whole old amount and leaves the
  // neighbouring fields and the file's size alone. The text must fit the width, as rightJustified
  // does not shorten it.
  const QByteArray bytes = QByteArray(amount).rightJustified(field.width, ' ');
  EXPECT_EQ(::pwrite(fd, bytes.constData(), bytes.size(), headerLength + at), bytes.size());
  ::close(fd);
}

class KeptFigures : public ::testing::Test {
 protected:
  // The rows are written by a Database local to this constructor and given no kept folder, so a
  // test starts with data but no figures.
  KeptFigures() {
    store::setClock(&clock_);
    store::Database db(data_.path(), store::Database::Options{false});
    db.create<reg>();
    db.create<stk>();
    db.write([&] {
      auto book = db.open<reg>();
      auto lots = db.open<stk>();
      for (int i = 1; i <= 300; ++i) {
        // Row i holds number i and i.00: every third row is money out, odd rows go to account 2
        // and even ones to account 1. Row 3 is thus 3.00 out of account 2.
        book.append(
            cashRow(i, i % 3 == 0 ? store::kMoneyOut : store::kMoneyIn, 100 * i, i % 2 + 1));
      }
      // Lots enough for their map to span several blocks of its checks.
      for (int i = 1; i <= 2000; ++i) {
        // The test for 7 comes first, so lot 35 is A1 and not b7. That gives 285 lots of A1 and
        // 400 - 57 = 343 of b7.
        lots.append(lot(i % 7 == 0 ? "A1" : i % 5 == 0 ? " b7" : i % 2 ? "C3" : "D4", 1, i));
      }
    });
  }
  // This body runs before the members are destroyed, so the store lets go of clock_ while it still
  // exists.
  ~KeptFigures() override { store::setClock(nullptr); }

  // A run of the program: its figures kept between runs in the one folder of this test.
  std::unique_ptr<store::Database> run() {
    // A new Database each time: what a second run knows of the first can come only through the
    // folders, not through memory.
    auto db = std::make_unique<store::Database>(data_.path(), store::Database::Options{false});
    db->keepFiguresIn(kept_.path());
    return db;
  }
  // Another copy, which keeps nothing between runs.
  std::unique_ptr<store::Database> otherCopy() {
    return std::make_unique<store::Database>(data_.path(), store::Database::Options{false});
  }
  QStringList keptFiles() const {
    return QDir(kept_.path()).entryList({QStringLiteral("*.fig")}, QDir::Files);
  }
  QByteArray keptFile(const QString& name) const {
    return QDir(kept_.path()).filePath(name).toLocal8Bit();
  }

  store::FixedClock clock_{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
  testing_support::TempFolder data_;
  testing_support::TempFolder kept_;
};

TEST_F(KeptFigures, TheNextRunTakesUpWhatTheLastOneKept) {
  Figures before;
  {
    auto first = run();
    before = lookedUp(*first);
    EXPECT_EQ(before, scanned(*first));
  }
  EXPECT_TRUE(keptFiles().contains(t("reg.fig")));
  EXPECT_TRUE(keptFiles().contains(t("stk.fig")));

  // An amount rewritten behind the store's back, the file's time and size put back as they
  // were: out of the store's sight by design, which tells a figure kept from a figure folded
  // again.
  const QByteArray path = QDir(data_.path()).filePath(t("reg.dbf")).toLocal8Bit();
  // Taken before the rewrite, since the old times are needed to put them back.
  struct stat st {};
  ASSERT_EQ(::stat(path.constData(), &st), 0);
  {
    // This copy is closed before the times are restored, so nothing it does on closing can move
    // them again.
    auto other = otherCopy();
    rewriteFirstAmount(*other, "999.00");
  }
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);

  auto second = run();
  // The old figures come back although the rows now say otherwise, which shows that they were
  // taken from the kept files.
  EXPECT_EQ(lookedUp(*second), before);
  auto fresh = otherCopy();
  // Row 1 went from 1.00 to 999.00, so a copy without kept figures finds account 2 higher by
  // 998.00.
  EXPECT_NE(lookedUp(*fresh).second, before.second);  // first row: account 2
}

// Whatever happened between two runs, the second one's figures are those of the rows.
TEST_F(KeptFigures, EveryChangeBetweenTwoRunsIsSeen) {
  struct Case {
    const char* what;
    std::function<void(store::Database& other)> change;
  };
  // An ASSERT inside the function passed in leaves only that function; the loop goes on to the
  // next file.
  const auto damage = [this](const std::function<void(const QByteArray& file)>& how) {
    for (const QString& name : keptFiles()) how(keptFile(name));
  };
  const std::vector<Case> cases = {
      {"nothing", [](store::Database&) {}},
      {"appended by another copy",
       [](store::Database& other) {
         other.write([&] {
           other.open<reg>().append(cashRow(301, store::kMoneyIn, 555, 2));
           // The last row has a lower number than the one before it: the next number must be 302,
           // from the highest, and not 41.
           other.open<reg>().append(cashRow(40, store::kMoneyOut, 5, 1));
           other.open<stk>().append(lot("a1", 2, 1));
           other.open<stk>().append(lot("B7", 1, 1));
         });
       }},
      {"rewritten by another copy",
       [](store::Database& other) {
         other.write([&] {
           // Positions count from 0, so this is row 5, whose 5.00 becomes 123.45: account 2 gains
           // 118.45.
           other.open<reg>().replace(4, cashRow(5, store::kMoneyIn, 12345, 2));
           other.open<stk>().replace(6, lot("B7", 1, 7));  // was A1
         });
       }},
      {"compacted by another copy",
       [](store::Database& other) {
         other.write([&] {
           // Account 1 loses its rows, number 300 among them, and the next number has to come down
           // again. A figure that only ever follows additions would miss this.
           other.open<reg>().deleteWhere(store::where(&reg::id_cpt, 1));
           other.open<stk>().deleteWhere(store::where(&stk::qte, 14));
         });
       }},
      {"written by another program",
       [](store::Database& other) {
         // The file's time moves, as any program leaves it.
         std::this_thread::sleep_for(std::chrono::milliseconds(20));
         // The size stays the same, so the time is what can give the change away. The wait above
         // keeps both writes from falling in one tick of the file's clock.
         rewriteFirstAmount(other, "77.00");
       }},
      {"figures damaged",
       [&](store::Database&) {
         damage([](const QByteArray& file) {
           QFile f(QString::fromLocal8Bit(file));
           ASSERT_TRUE(f.open(QIODevice::ReadWrite));
           QByteArray bytes = f.readAll();
           // One flipped bit leaves the length as it was, so a check of the size alone would not
           // notice.
           bytes[bytes.size() - 9] = static_cast<char>(bytes[bytes.size() - 9] ^ 0x10);
           f.seek(0);
           f.write(bytes);
         });
       }},
      {"figures cut short",
       [&](store::Database&) {
         damage([](const QByteArray& file) {
           struct stat st {};
           ::stat(file.constData(), &st);
           ASSERT_EQ(::truncate(file.constData(), st.st_size / 2), 0);
         });
       }},
      {"figures emptied",
       [&](store::Database&) {
         damage([](const QByteArray& file) { ASSERT_EQ(::truncate(file.constData(), 0), 0); });
       }},
      {"figures replaced by a FIFO and a folder",
       [this](store::Database&) {
         ASSERT_EQ(::unlink(keptFile(t("reg.fig")).constData()), 0);
         // The old file has to go first, as mkfifo fails on a name in use. A plain open of a FIFO
         // for reading waits for a writer, so the run must get past it without waiting.
         ASSERT_EQ(::mkfifo(keptFile(t("reg.fig")).constData(), 0600), 0);
         ASSERT_EQ(::unlink(keptFile(t("stk.fig")).constData()), 0);
         ASSERT_TRUE(QDir(kept_.path()).mkdir(t("stk.fig")));
       }},
      {"figures of one table given to another",
       [this](store::Database&) {
         ASSERT_EQ(::unlink(keptFile(t("stk.fig")).constData()), 0);
         // The copy is undamaged in itself, but its figures belong to the cash book. QFile::copy
         // never overwrites, hence the unlink before it.
         ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(keptFile(t("reg.fig"))),
                                 QString::fromLocal8Bit(keptFile(t("stk.fig")))));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the kept folder starts afresh for each case. The data keeps the changes of the cases
    // before, which is why the expected figures are scanned anew each time instead of written
    // down.
    QDir(kept_.path()).removeRecursively();
    QDir().mkpath(kept_.path());
    {
      auto first = run();
      lookedUp(*first);
    }
    {
      auto other = otherCopy();
      c.change(*other);
    }
    // The time covers opening and looking up, not the scan that follows.
    const auto began = std::chrono::steady_clock::now();
    auto second = run();
    const Figures figures = lookedUp(*second);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
    auto fresh = otherCopy();
    EXPECT_EQ(figures, scanned(*fresh));
  }
}

// A byte of the kept figures changed anywhere is seen: the figures are made again.
TEST_F(KeptFigures, AnyDamagedByteIsSeen) {
  {
    auto first = run();
    lookedUp(*first);
  }
  Figures expected;
  {
    auto fresh = otherCopy();
    expected = scanned(*fresh);
  }
  // The cash book's small figures, a bit of each byte changed in turn, and the lots' map,
  // of a byte every few.
  for (const auto& [name, step] : {std::pair{"reg.fig", 1}, std::pair{"stk.fig", 37}}) {
    SCOPED_TRACE(name);
    QFile file(QString::fromLocal8Bit(keptFile(t(name))));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    file.close();
    for (qsizetype i = 0; i < kept.size(); i += step) {
      QByteArray damaged = kept;
      damaged[i] = static_cast<char>(damaged[i] ^ 0x04);
      // The whole file is written again from the intact bytes, so damage never adds up and
      // whatever the last run left in its place is gone.
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(damaged);
      file.close();
      auto second = run();
      ASSERT_EQ(lookedUp(*second), expected) << "byte " << i;
    }
    // The intact file goes back, so that the next round faces one damaged file and not two.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kept);
  }
}

// A run's own writes before it uses a figure it took up leave that figure right.
TEST_F(KeptFigures, OwnWritesBeforeTheFirstUseAreSeen) {
  {
    auto first = run();
    lookedUp(*first);
  }
  auto second = run();
  // These writes come before any figure was asked for, so a kept figure taken up later must still
  // account for them.
  second->write([&] {
    auto lots = second->open<stk>();
    lots.replace(6, lot("B7", 1, 7));  // was A1, before any look-up of this run
    lots.append(lot("A1", 3, 1));
    auto book = second->open<reg>();
    // Row 1 goes from 1.00 to 70.00, still on account 2.
    book.replace(0, cashRow(1, store::kMoneyIn, 7000, 2));
    book.append(cashRow(900, store::kMoneyOut, 1, 1));
  });
  const Figures figures = lookedUp(*second);
  auto fresh = otherCopy();
  EXPECT_EQ(figures, scanned(*fresh));
  EXPECT_EQ(figures.next, 901);
}

}  // namespace
