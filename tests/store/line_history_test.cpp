/*
 * Checks how the last price paid for a part is found by joining purchase headers, filtered by
 * supplier, to their lines. The first half varies the spelling of the code; the second overwrites
 * one price in the file itself and reads it through a new Database, so that nothing already in
 * memory can answer.
 */
#include "store/line_history.h"

#include <gtest/gtest.h>

#include <QFile>

#include "store/database.h"
#include "store/tables.h"
#include "tests/support/temp_folder.h"

namespace {

using store::Decimal;

// The parsed value is dereferenced unchecked, so the text must be a valid number.
Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

Decimal lastPrice(store::Database& db, const char* part) {
  return store::lastLinePrice(
      db.open<store::acht>(), store::where(&store::acht::id_frn, QStringLiteral("F1")),
      &store::acht::num_acht, db.open<store::detacht>(), &store::detacht::num_acht,
      &store::detacht::cd_pce, &store::detacht::pu, QString::fromLatin1(part));
}

// Codes compared trimmed and case ignored; numbers or prices stored in a form this system
// never writes (another program's) give the same answers.
TEST(LineHistory, PricesStoredInAnotherFormGiveTheSameAnswers) {
  testing_support::TempFolder folder;
  store::Database db(folder.path(), store::Database::Options{false});
  db.create<store::acht>();
  db.create<store::detacht>();
  db.write([&] {
    auto headers = db.open<store::acht>();
    auto lines = db.open<store::detacht>();
    for (qint64 n : {1, 2, 3}) {
      store::acht h;
      h.num_acht = n;
      // Purchase 3 is the newest but belongs to F2: its price of 99 must never come out for F1.
      h.id_frn = n == 3 ? QStringLiteral("F2") : QStringLiteral("F1");
      headers.append(h);
    }
    lines.append({1, QStringLiteral("FLT-1"), 1, d("10"), Decimal(0)});
    lines.append({2, QStringLiteral("flt-1 "), 1, d("11"), Decimal(0)});
    lines.append({1, QStringLiteral("PLQ-2"), 1, d("5"), Decimal(0)});
    lines.append({3, QStringLiteral("FLT-1"), 1, d("99"), Decimal(0)});
  });
  // "FLT-1" is on purchases 1 and 2 of F1, and the later one's 11 wins. "PLQ" is only the start of
  // a code, so it finds nothing and gives 0.
  const struct {
    const char* part;
    const char* price;
  } cases[] = {{"FLT-1", "11"}, {" Flt-1", "11"}, {"PLQ-2", "5"}, {"PLQ", "0"}, {"日本", "0"}};
  for (const auto& c : cases) EXPECT_EQ(lastPrice(db, c.part), d(c.price)) << c.part;

  // The second line's price written "+0000012.50" by another program, read by a new copy.
  db.closeAll();
  const auto [field, at] = db.open<store::detacht>().storedField(&store::detacht::pu);
  db.closeAll();
  QFile file(db.pathOf(QStringLiteral("detacht")));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const QByteArray head = file.read(12);
  // Without the casts a byte of 0x80 or more could be negative where char is signed, and would
  // spoil the sum.
  const int headerLength = static_cast<uchar>(head[8]) | static_cast<uchar>(head[9]) << 8;
  const int recordLength = static_cast<uchar>(head[10]) | static_cast<uchar>(head[11]) << 8;
  ASSERT_EQ(field.width, 12);
  // Skipping one record reaches the second line, the "flt-1 " of purchase 2.
  file.seek(headerLength + recordLength + at);
  file.write("+00000012.50", 12);
  file.close();
  store::Database fresh(folder.path(), store::Database::Options{false});
  EXPECT_EQ(lastPrice(fresh, "FLT-1"), d("12.50"));
  EXPECT_EQ(lastPrice(fresh, "PLQ-2"), d("5"));
}

}  // namespace
