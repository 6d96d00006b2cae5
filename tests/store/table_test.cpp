/*
 * Exercises typed tables and generic records stored as dbf files: round trips, refusals, filters,
 * numbering, failed write blocks and damaged or foreign files. Each test gets its own folder and
 * database, usually works on the cash book returned by cashBook, and changes files through
 * db.write. A second Database on the same folder plays another running copy and shows what really
 * reached the disk. Tests that edit a file by hand first make sure no handle has it open.
 */
#include "store/table.h"

#include <gtest/gtest.h>

#include <QFile>

#include "store/database.h"
#include "store/numbering.h"
#include "tests/support/sample_rows.h"
#include "tests/support/temp_folder.h"

using store::Compare;
using store::Database;
using store::Decimal;
using store::StoreError;
using store::where;
using testing_support::ledger;
using testing_support::sample;
using testing_support::TempFolder;

namespace {

Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// The date is fixed and lib is built from num, so a test can rebuild a row's original text from
// its number alone.
ledger entry(qint64 num, const char* op, const char* mont, qint64 account) {
  return ledger{
      num,     QDate(2026, 3, 5), QString::fromLatin1(op),
      d(mont), account,           QStringLiteral("Avance sur la facture N°: %1").arg(num)};
}

class TableTest : public ::testing::Test {
 protected:
  TempFolder folder;
  // Initialised from folder, which therefore has to be declared first.
  Database db{folder.path(), Database::Options{false}};

  // Creates the table on the first call and merely opens it later, so a test can call it again
  // after closeAll to get a fresh handle on the same rows.
  store::Table<ledger> cashBook() {
    if (!db.exists(QStringLiteral("reg"))) db.create<ledger>(QStringLiteral("reg"));
    return db.open<ledger>(QStringLiteral("reg"));
  }
  // The rows go in as one write block, so they are stored together or not at all.
  void fill(store::Table<ledger>& t, std::initializer_list<ledger> rows) {
    db.write([&] {
      for (const auto& r : rows) t.append(r);
    });
  }
};

// The rows sit at the edges of the format: widest numbers of both signs, full text widths,
// milliseconds, an empty date and a leading blank that must survive. Sixty accented letters fill
// the 60-wide label, so width is counted in code-page bytes.
TEST_F(TableTest, EveryKindRoundTrips) {
  db.create<sample>(QStringLiteral("sample"));
  auto t = db.open<sample>(QStringLiteral("sample"));
  const std::vector<sample> rows = {
      {QStringLiteral("Chèque"), QStringLiteral("N° 12 – été, œuvre, € ÿ"), 9999, d("999999999.99"),
       d("99.99"), QDate(2026, 3, 5), QDateTime(QDate(2026, 3, 5), QTime(23, 59, 58, 999))},
      {QStringLiteral(" lead"), QString(), -999, d("-99999999.99"), d("-9.99"), QDate(),
       QDateTime()},
      {QString(20, u'X'), QString(60, u'é'), 0, d("0"), d("0"), QDate(1, 1, 1),
       QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
  };
  db.write([&] {
    for (const auto& r : rows) t.append(r);
  });
  // Closing and reopening makes the comparison run against the file and not against anything held
  // by the first handle.
  db.closeAll();
  t = db.open<sample>(QStringLiteral("sample"));
  ASSERT_EQ(t.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const sample got = t.at(i);
    EXPECT_EQ(got.code, rows[i].code) << i;
    EXPECT_EQ(got.label, rows[i].label) << i;
    EXPECT_EQ(got.qty, rows[i].qty) << i;
    EXPECT_EQ(got.price, rows[i].price) << i;
    EXPECT_EQ(got.pct, rows[i].pct) << i;
    EXPECT_EQ(got.day, rows[i].day) << i;
    EXPECT_EQ(got.stamp, rows[i].stamp) << i;
  }
}

// A sign takes up width too: -999 fits the four characters of qty, -1000 does not. Rounding comes
// before the width check, so 999999999.995 becomes 1000000000.00 and is refused.
TEST_F(TableTest, RefusesWhatDoesNotFitAndWritesNothing) {
  db.create<sample>(QStringLiteral("sample"));
  auto t = db.open<sample>(QStringLiteral("sample"));
  // Keeps the bytes of the empty table, header included, for the comparison at the end.
  const QByteArray before = [&] {
    QFile f(db.pathOf(QStringLiteral("sample")));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  struct Case {
    const char* what;
    sample row;
  } cases[] = {
      {"text one too long", {QString(21, u'A'), {}, 0, {}, {}, {}, {}}},
      {"quantity of 5 digits", {QStringLiteral("A"), {}, 10000, {}, {}, {}, {}}},
      {"negative quantity too wide", {QStringLiteral("A"), {}, -1000, {}, {}, {}, {}}},
      {"price too wide", {QStringLiteral("A"), {}, 0, d("1000000000.00"), {}, {}, {}}},
      {"percent too wide", {QStringLiteral("A"), {}, 0, {}, d("100.00"), {}, {}}},
      {"price rounded up past the width",
       {QStringLiteral("A"), {}, 0, d("999999999.995"), {}, {}, {}}},
      {"outside the code page", {QStringLiteral("日本"), {}, 0, {}, {}, {}, {}}},
  };
  for (const auto& c : cases) {
    // One block per case, so each refusal is seen on its own and the next case starts from the
    // same empty table.
    EXPECT_THROW(db.write([&] { t.append(c.row); }), StoreError) << c.what;
  }
  EXPECT_EQ(t.size(), 0);
  QFile f(db.pathOf(QStringLiteral("sample")));
  f.open(QIODevice::ReadOnly);
  // Comparing the whole file shows that a refused row leaves no trace, not even in the header.
  EXPECT_EQ(f.readAll(), before);
}

// The message must name the field and the table, because the user sees it without knowing which
// value was being written.
TEST_F(TableTest, MessagesNameTheTableAndField) {
  db.create<sample>(QStringLiteral("sample"));
  auto t = db.open<sample>(QStringLiteral("sample"));
  try {
    db.write([&] { t.append({QStringLiteral("A"), {}, 12345, {}, {}, {}, {}}); });
    // Reached only when the append did not throw.
    FAIL();
  } catch (const StoreError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("qty"))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(QStringLiteral("sample"))) << e.message().toStdString();
  }
}

// Appending outside db.write raises ProgramFault, whereas a value that does not fit raises
// StoreError. The row itself is valid, so nothing but the missing block can cause the refusal.
TEST_F(TableTest, WritesOnlyInsideAWriteBlock) {
  auto t = cashBook();
  EXPECT_THROW(t.append(entry(1, "ENTREE", "1", 1)), store::ProgramFault);
  EXPECT_EQ(t.size(), 0);
}

// The third row is stored with trailing blanks and the last in lower case, so the comparison kinds
// give different counts.
TEST_F(TableTest, FiltersSumsCountsAndExtremes) {
  auto t = cashBook();
  fill(t, {entry(1, "ENTREE", "100.10", 1), entry(2, "SORTIE", "30.05", 1),
           entry(3, "ENTREE  ", "0.20", 1), entry(7, "ENTREE", "500", 2),
           entry(4, "entree", "1000", 1)});
  const auto in = where(&ledger::id_cpt, 1) && where(&ledger::op, "ENTREE");
  // Rows 1 and 3 match: 100.10 + 0.20. Row 7 is in another account and row 4 differs in case.
  EXPECT_EQ(t.sum(&ledger::mont, in), d("100.30"));
  EXPECT_EQ(t.count(in), 2);
  // Ignoring case also drops the operand's leading blank, so the four spellings of ENTREE match.
  // EqualTrimmed drops blanks at both ends but keeps case, which leaves three.
  EXPECT_EQ(t.count(where(&ledger::op, Compare::EqualIgnoringCase, " Entree")), 4);
  EXPECT_EQ(t.count(where(&ledger::op, Compare::EqualTrimmed, " ENTREE ")), 3);
  EXPECT_EQ(t.count(where(&ledger::op, Compare::EqualTrimmed, "Entree")), 0) << "case counts";
  EXPECT_EQ(t.count(where(&ledger::mont, Compare::Greater, d("100.10"))), 2);
  EXPECT_EQ(t.max(&ledger::num), 7);
  EXPECT_EQ(t.min(&ledger::mont, where(&ledger::id_cpt, 1)), d("0.20"));
  // Without a matching row an extreme has no value, while a sum is simply 0.
  EXPECT_FALSE(t.max(&ledger::num, where(&ledger::id_cpt, 9)));
  EXPECT_EQ(t.sum(&ledger::mont, where(&ledger::id_cpt, 9)), Decimal(0));
  // The result is a zero-based position in the table, not the row's num, which is 7 here.
  EXPECT_EQ(t.locateIndex(where(&ledger::id_cpt, 2)), 3);
  // A filter made from a function sees the decoded row and can be joined with field conditions.
  // Rows 2 and 4 are even, and only row 2 is a SORTIE.
  const auto predicate = store::matching<ledger>([](const ledger& r) { return r.num % 2 == 0; });
  EXPECT_EQ(t.count(predicate), 2);
  EXPECT_EQ(t.count(predicate && where(&ledger::op, "SORTIE")), 1);
  // Values come in table order, unsorted, which is why 7 stands before 4.
  EXPECT_EQ(t.column(&ledger::num), (std::vector<qint64>{1, 2, 3, 7, 4}));
  EXPECT_EQ(t.column(&ledger::mont, where(&ledger::id_cpt, 2)), std::vector<Decimal>{d("500")});
  // A text longer than the field, or outside the code page, equals no stored row.
  EXPECT_EQ(t.count(where(&ledger::op, "ENTREES")), 0);
  EXPECT_EQ(t.count(where(&ledger::op, "日本")), 0);
}

// The two rules differ once rows are out of order: nextNumber goes by the highest number, 9 + 1,
// and lastRowNumber by the last row, 5 + 1. On an empty table both start at 1.
TEST_F(TableTest, NumberingRules) {
  auto t = cashBook();
  EXPECT_EQ(store::nextNumber(t, &ledger::num), 1);
  EXPECT_EQ(store::lastRowNumber(t, &ledger::num), 1);
  fill(t, {entry(3, "ENTREE", "1", 1), entry(9, "ENTREE", "1", 1), entry(5, "ENTREE", "1", 1)});
  EXPECT_EQ(store::nextNumber(t, &ledger::num), 10);
  EXPECT_EQ(store::lastRowNumber(t, &ledger::num), 6);
}

// Each step in the block sees the one before it. The calls return how many rows they touched, and
// deleting rows 2 and 4 closes the gaps without reordering the rest.
TEST_F(TableTest, ReplaceAndDeleteKeepTableOrder) {
  auto t = cashBook();
  fill(t, {entry(1, "ENTREE", "1", 1), entry(2, "SORTIE", "2", 2), entry(3, "ENTREE", "3", 1),
           entry(4, "SORTIE", "4", 2), entry(5, "ENTREE", "5", 1)});
  db.write([&] {
    EXPECT_EQ(t.replaceWhere(where(&ledger::id_cpt, 2), [](ledger& r) { r.lib = "changé"; }), 2);
    t.replace(0, entry(10, "ENTREE", "1", 1));
    EXPECT_EQ(t.deleteWhere(where(&ledger::op, "SORTIE")), 2);
  });
  std::vector<qint64> nums;
  for (const auto& r : t.select()) nums.push_back(r.num);
  EXPECT_EQ(nums, (std::vector<qint64>{10, 3, 5}));
  // Read through a second database, so the result comes from what was written and not from the
  // handle that wrote it.
  Database other(folder.path());
  auto seen = other.open<ledger>(QStringLiteral("reg"));
  EXPECT_EQ(seen.size(), 3);
  EXPECT_EQ(seen.at(0).num, 10);
}

// The last append is refused because 99999 does not fit qty. The append, the replacement and the
// change of each row before it must be undone, in both tables of the block.
TEST_F(TableTest, AFailedWriteBlockLeavesTheTablesAsTheyWere) {
  auto t = cashBook();
  fill(t, {entry(1, "ENTREE", "1", 1), entry(2, "ENTREE", "2", 1)});
  db.create<sample>(QStringLiteral("sample"));
  auto s = db.open<sample>(QStringLiteral("sample"));
  EXPECT_THROW(db.write([&] {
    t.append(entry(3, "ENTREE", "3", 1));
    t.replace(0, entry(100, "SORTIE", "9", 9));
    t.replaceWhere({}, [](ledger& r) { r.lib = "tout"; });
    s.append({QStringLiteral("A"), {}, 1, {}, {}, {}, {}});
    s.append({QStringLiteral("B"), {}, 99999, {}, {}, {}, {}});  // refused
  }),
               StoreError);
  Database other(folder.path());
  auto seen = other.open<ledger>(QStringLiteral("reg"));
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen.at(0).num, 1);
  // The lib text was overwritten inside the block, so finding the text built for number 1 proves
  // that the old bytes are back.
  EXPECT_EQ(seen.at(0).lib, entry(1, "ENTREE", "1", 1).lib);
  EXPECT_EQ(other.open<sample>(QStringLiteral("sample")).size(), 0);
  // The handle that did the writing must also have forgotten its appended row.
  EXPECT_EQ(t.size(), 2);
}

// The second copy opens its handle while the table is empty and never reopens it. It must notice
// the appended rows, and then the deletion, by itself.
TEST_F(TableTest, AnotherCopySeesAppendsAndCompactions) {
  auto t = cashBook();
  Database other(folder.path(), Database::Options{false});
  auto seen = other.open<ledger>(QStringLiteral("reg"));
  EXPECT_EQ(seen.size(), 0);
  fill(t, {entry(1, "ENTREE", "1", 1), entry(2, "ENTREE", "2", 1)});
  EXPECT_EQ(seen.size(), 2);
  db.write([&] { t.deleteWhere(where(&ledger::num, 1)); });
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen.at(0).num, 2);
  // and writes into the new file, not the one the compaction replaced
  other.write([&] { seen.append(entry(3, "ENTREE", "3", 1)); });
  EXPECT_EQ(t.size(), 2);
  EXPECT_EQ(t.at(1).num, 3);
}

// Exclusion works both ways: an exclusive open fails while another copy holds the table, and an
// ordinary open fails while it is held exclusively. Closing the handle is enough to free it; the
// database may stay open.
TEST_F(TableTest, ExclusiveOpenIsRefusedWhileAnotherCopyHasTheTable) {
  auto t = cashBook();
  Database other(folder.path());
  try {
    other.open<ledger>(QStringLiteral("reg"), store::OpenMode::Exclusive);
    FAIL();
  } catch (const StoreError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("exclusivité"))) << e.message().toStdString();
  }
  t.close();
  auto mine = other.open<ledger>(QStringLiteral("reg"), store::OpenMode::Exclusive);
  EXPECT_THROW(db.open<ledger>(QStringLiteral("reg")), StoreError);
  mine.close();
  EXPECT_NO_THROW(db.open<ledger>(QStringLiteral("reg")));
}

// Closing the database's tables also closes handles already given out, and using one raises
// ProgramFault. Such a handle does not come back to life, but a new one can be opened from the
// same database.
TEST_F(TableTest, ClosedTablesRefuseWork) {
  auto t = cashBook();
  db.closeAll();
  EXPECT_FALSE(t.isOpen());
  EXPECT_THROW(t.size(), store::ProgramFault);
  EXPECT_EQ(cashBook().size(), 0);
}

// Each kind of damage must produce its own message, which is recognised by a characteristic part
// of the text.
TEST_F(TableTest, BadFilesGiveClearMessages) {
  auto expectMessage = [&](const QString& table, const QString& part) {
    try {
      db.openRecords(table);
      // Records the failure and lets the remaining files be tried, where FAIL would leave the
      // lambda at once.
      ADD_FAILURE() << table.toStdString();
    } catch (const StoreError& e) {
      EXPECT_TRUE(e.message().contains(part)) << e.message().toStdString();
    }
  };
  expectMessage(QStringLiteral("absent"), QStringLiteral("introuvable"));

  QFile junk(folder.file(QStringLiteral("junk.dbf")));
  junk.open(QIODevice::WriteOnly);
  junk.write(QByteArray(100, 'x'));
  junk.close();
  expectMessage(QStringLiteral("junk"), QStringLiteral("n'est pas une table"));

  auto t = cashBook();
  fill(t, {entry(1, "ENTREE", "1", 1), entry(2, "ENTREE", "2", 1)});
  // The table is closed before its file is cut, so the next open has to read the file again.
  db.closeAll();
  QFile reg(db.pathOf(QStringLiteral("reg")));
  // The header still announces two rows, but the file no longer holds both in full.
  reg.resize(reg.size() - 50);
  expectMessage(QStringLiteral("reg"), QStringLiteral("tronquée"));

  db.create<sample>(QStringLiteral("sample"));
  // The file is a valid table, but its fields are not those of the row type.
  EXPECT_THROW(db.open<ledger>(QStringLiteral("sample")), StoreError);    // other fields
  EXPECT_THROW(db.create<sample>(QStringLiteral("sample")), StoreError);  // exists
  // A table name may not lead out of the database folder.
  EXPECT_THROW(db.openRecords(QStringLiteral("../etc/passwd")), StoreError);
}

// An in-memory table takes appends without a write block and never creates a file.
TEST_F(TableTest, InMemoryTablesHaveTheSameOperations) {
  auto scratch = store::Table<ledger>::inMemory(QStringLiteral("tmp"));
  scratch.append(entry(1, "ENTREE", "1.50", 1));
  scratch.append(entry(2, "SORTIE", "2", 1));
  scratch.append(entry(3, "ENTREE", "3", 1));
  EXPECT_EQ(scratch.sum(&ledger::mont, where(&ledger::op, "ENTREE")), d("4.50"));
  EXPECT_EQ(scratch.deleteWhere(where(&ledger::num, 2)), 1);
  // Deleting moves the later rows up, so number 3 is now at position 1.
  EXPECT_EQ(scratch.at(1).num, 3);
  // Width rules hold here too: eight letters do not fit op, and the refused row leaves the size at
  // 2.
  EXPECT_THROW(scratch.append(entry(1, "TROPLONG", "1", 1)), StoreError);
  EXPECT_EQ(scratch.size(), 2);
  EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("tmp.dbf"))));
}

// Generic records reach fields by name and give numbers as Decimal, even for a whole-number field
// such as num.
TEST_F(TableTest, GenericRecordsReadAnyTable) {
  auto t = cashBook();
  fill(t, {entry(7, "SORTIE", "12.30", 4)});
  auto records = db.openRecords(QStringLiteral("reg"));
  const auto rows =
      records.select(store::whereField(QStringLiteral("op"), Compare::Equal, "SORTIE"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].number(QStringLiteral("mont")), d("12.30"));
  EXPECT_EQ(rows[0].text(QStringLiteral("op")), "SORTIE");
  store::Record r = rows[0];
  r.set(QStringLiteral("num"), Decimal(8));
  db.write([&] { records.append(r); });
  // The row was appended through the generic handle; the typed handle, opened earlier, must see
  // its number 8.
  EXPECT_EQ(t.max(&ledger::num), 8);
}

}  // namespace

namespace {

// Other programs write numbers in forms we never write (left-aligned, leading zeros, a '+',
// fewer decimals): sums, extremes and filters must read them as the row decoder does.
TEST_F(TableTest, NumbersInOtherStoredFormsAddAndCompareAlike) {
  auto t = cashBook();
  fill(t, {entry(1, "ENTREE", "1", 1), entry(2, "ENTREE", "1", 1), entry(3, "ENTREE", "1", 1),
           entry(4, "ENTREE", "1", 1)});
  // The file is changed by hand below, so no handle may have it open.
  db.closeAll();
  // mont is N(14,2) at offset 1 + 10 + 8 + 6 in each record.
  const char* forms[] = {"12.5          ", "+0000000003.25", "       -0.5   ", "  000000000100"};
  QFile file(db.pathOf(QStringLiteral("reg")));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // The header gives its own length in bytes 8 and 9 and the record length in 10 and 11, low byte
  // first. The casts to unsigned char keep a byte above 127 from turning negative.
  const QByteArray head = file.read(12);
  const int headerLength = static_cast<unsigned char>(head[8]) | static_cast<unsigned char>(head[9])
                                                                     << 8;
  const int recordLength =
      static_cast<unsigned char>(head[10]) | static_cast<unsigned char>(head[11]) << 8;
  for (int i = 0; i < 4; ++i) {
    file.seek(headerLength + i * recordLength + 1 + 10 + 8 + 6);
    // Exactly 14 bytes, the width of mont, so the neighbouring fields stay intact.
    file.write(forms[i], 14);
  }
  file.close();
  t = db.open<ledger>(QStringLiteral("reg"));
  Decimal decoded;
  for (const auto& r : t.select()) decoded += r.mont;
  // 12.5 + 3.25 - 0.5 + 100. The sum over decoded rows is checked first and then serves as the
  // measure for the table's own sum.
  EXPECT_EQ(decoded, d("115.25"));
  EXPECT_EQ(t.sum(&ledger::mont), decoded);
  EXPECT_EQ(t.max(&ledger::mont), d("100"));
  EXPECT_EQ(t.min(&ledger::mont), d("-0.5"));
  EXPECT_EQ(t.count(where(&ledger::mont, d("3.25"))), 1);
  // 12.5 and 100 qualify. Compared as text, the left-aligned and zero-filled forms would sort
  // wrongly.
  EXPECT_EQ(t.count(where(&ledger::mont, Compare::Greater, d("12.49"))), 2);
  // The list holds 100, stored here with leading zeros, and 7, which no row has.
  EXPECT_EQ(t.count(store::whereOneOf(&ledger::mont, {100, 7})), 1);
}

// whereOneOf matches the stored numbers against a list: in any order, repeated or not, with the
// field's decimals, beside other conditions.
TEST_F(TableTest, OneOfPicksRowsByTheirNumbers) {
  auto t = cashBook();
  fill(t, {entry(1, "ENTREE", "1", 1), entry(2, "SORTIE", "2.50", 1), entry(3, "ENTREE", "3", 2),
           entry(40, "SORTIE", "4", 2), entry(-5, "ENTREE", "5", 1)});
  // Returns the num of each selected row in table order, whatever the order of the wanted list.
  const auto numbers = [&](const store::Filter<ledger>& filter) {
    std::vector<qint64> found;
    for (const auto& r : t.select(filter)) found.push_back(r.num);
    return found;
  };
  using Numbers = std::vector<std::int64_t>;
  // A number listed twice does not return its row twice, and an empty list selects nothing. The
  // last case wants eleven digits from a field of ten, which matches no row and is not an error.
  const struct {
    Numbers wanted;
    std::vector<qint64> found;
  } cases[] = {
      {{3, 40}, {3, 40}},
      {{40, 3, 40}, {3, 40}},
      {{}, {}},
      {{6, 0}, {}},
      {{-5, 1}, {1, -5}},
      {{9'999'999'999, 99'999'999'999}, {}},  // the widest the field holds, and wider
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numbers(store::whereOneOf(&ledger::num, c.wanted)), c.found);
  }
  EXPECT_EQ(numbers(store::whereOneOf(&ledger::num, {1, 2, 3, 40}) && where(&ledger::op, "SORTIE")),
            (std::vector<qint64>{2, 40}));
  // The whole numbers are compared with the field's decimals: 3 and 4 match 3.00 and 4.00, but 2
  // does not match 2.50.
  EXPECT_EQ(numbers(store::whereOneOf(&ledger::mont, {3, 4, 2})), (std::vector<qint64>{3, 40}));
  // A date field cannot be matched against numbers, and asking for it is reported as ProgramFault.
  EXPECT_THROW(t.count(store::whereOneOf(&ledger::date, {1})), store::ProgramFault);
}

// A table no handle has open is kept aside with what this copy derived from it; what another
// program did to the file meanwhile is seen at the next open.
TEST_F(TableTest, AClosedTableChangedOnDiskIsReadAnew) {
  const QString path = db.pathOf(QStringLiteral("reg"));
  const QString copy = folder.file(QStringLiteral("copy.dbf"));
  {
    // The block ends the handle's life while the database stays open, which is the state under
    // test.
    auto t = cashBook();
    fill(t, {entry(1, "ENTREE", "1", 1)});
    // The copy is taken between the two fills and therefore holds just row 1.
    ASSERT_TRUE(QFile::copy(path, copy));
    fill(t, {entry(5, "ENTREE", "1", 1)});
    // Asking for the maximum makes this copy work out a value, 5, that would be wrong for the file
    // put in place below.
    EXPECT_EQ(t.max(&ledger::num), 5);
  }
  // Another file put in its place, with the same header: its own rows count.
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::rename(copy, path));
  // The answer must be 1, from the replaced file; 5 would mean the earlier result had been reused.
  EXPECT_EQ(db.open<ledger>(QStringLiteral("reg")).max(&ledger::num), 1);
  // A field renamed in place ("OP" becomes "OX"): the table no longer has the row's fields.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // Reads the first 32-byte block and the three field descriptors after it, which is far enough to
  // find the third field.
  const QByteArray head = file.read(32 * 4);
  // The closing NUL is part of the search, so a longer field name that begins with OP would not
  // match.
  const qsizetype at = head.indexOf(QByteArray("OP\0", 3));
  // A position past the first block proves that the name was found among the descriptors; a failed
  // search gives -1 and stops the test.
  ASSERT_GT(at, 32);
  file.seek(at + 1);
  file.write("X", 1);
  file.close();
  // The row type still asks for op and is refused, while generic records take the fields as they
  // are and show the new name in lower case.
  EXPECT_THROW(db.open<ledger>(QStringLiteral("reg")), StoreError);
  EXPECT_EQ(db.openRecords(QStringLiteral("reg")).fields()[2].name, QStringLiteral("ox"));
}

}  // namespace
