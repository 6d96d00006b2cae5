/*
 * Checks the readers that work directly on the bytes of a stored record, and the sums and key
 * numbering built for them. The fixture holds an in-memory table, used for its field layout, and
 * one blank record. A test lays bytes into a field with put, reads them through StoredField, and
 * compares the result with the expected value and, for several kinds, with the ordinary decoder.
 * The remaining tests cover StoredSum, StoredKeys and signedSum without that record.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "store/stored_field.h"
#include "store/tables.h"
#include "store/text.h"

namespace {

using store::Decimal;
using store::StoredField;

Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// A cash-book record made by hand, as another program may have written it.
class StoredRecord : public ::testing::Test {
 protected:
  // Has to be declared before record, whose initializer walks this table's fields to find the
  // length.
  store::Table<store::reg> table = store::Table<store::reg>::inMemory(QStringLiteral("reg"));
  QByteArray record = QByteArray(recordLength(), ' ');

  // Starts at 1 for the byte that precedes the first field in a stored record.
  int recordLength() const {
    int n = 1;
    for (const auto& f : table.fields()) n += f.width;
    return n;
  }
  template <class M>
  void put(M store::reg::*member, const QByteArray& bytes) {
    // The table supplies the offset, so the tests do not repeat the record layout.
    const auto [field, at] = table.storedField(member);
    ASSERT_LE(bytes.size(), field.width);
    // The field is blanked over its full width first; otherwise a short value would keep the tail
    // of the previous case.
    std::memset(record.data() + at, ' ', static_cast<std::size_t>(field.width));
    std::memcpy(record.data() + at, bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
};

// Padding at the end, blanks or NUL bytes, is left out of the comparison, while leading blanks and
// case count. ENTREES and ENTRE check that neither side may be a mere prefix of the other.
TEST_F(StoredRecord, TextsCompareAsSameDoes) {
  struct Case {
    QByteArray stored;
    QString operand;
    bool holds;
  };
  const Case cases[] = {
      {"ENTREE", QStringLiteral("ENTREE"), true},
      {"ENTREE", QStringLiteral("ENTREE   "), true},  // trailing blanks do not count
      {QByteArray("ENTREE\0\0", 8), QStringLiteral("ENTREE"), true},
      {" ENTREE", QStringLiteral("ENTREE"), false},  // leading ones do
      {"ENTREE", QStringLiteral("entree"), false},
      {"ENTREES", QStringLiteral("ENTREE"), false},
      {"ENTRE", QStringLiteral("ENTREE"), false},
      {"", QString(), true},
      {store::toCp1252(u"Réglé"), QStringLiteral("Réglé"), true},
      {"ABC", QStringLiteral("AB\u0100"), false},  // outside the code page: equals nothing
  };
  const StoredField op(table, &store::reg::lib);
  for (const auto& c : cases) {
    put(&store::reg::lib, c.stored);
    EXPECT_EQ(op.holds(record.constData(), store::StoredText(c.operand)), c.holds)
        << c.stored.constData() << " / " << c.operand.toStdString();
    // Reading the padded field must give the same text as decoding the bytes without their
    // padding.
    EXPECT_EQ(op.string(record.constData()),
              store::codec::decodeText(c.stored.constData(), static_cast<int>(c.stored.size())));
  }
}

// A day is the number yyyymmdd, so 10 March 2026 is 20260310 and comparing integers sorts like
// comparing dates. Blank, incomplete and impossible dates become 0, which sorts before any real
// day.
TEST_F(StoredRecord, DaysSortAsDatesAndEmptyOrImpossibleDatesAreZero) {
  struct Case {
    QByteArray stored;
    int day;
  };
  const Case cases[] = {
      {"20260310", 20260310}, {"        ", 0}, {"20260231", 0},  // no 31 February
      {"2026031 ", 0},        {"00000101", 0},                   // no year 0
      {"20240229", 20240229},
  };
  const StoredField date(table, &store::reg::date);
  for (const auto& c : cases) {
    put(&store::reg::date, c.stored);
    EXPECT_EQ(date.day(record.constData()), c.day) << c.stored.constData();
    // A decoded date has to give the same number as the stored bytes, or operands and records
    // could not be compared.
    EXPECT_EQ(StoredField::dayOf(store::codec::decodeDate(c.stored.constData())), c.day);
  }
  EXPECT_LT(StoredField::dayOf(QDate(2025, 12, 31)), StoredField::dayOf(QDate(2026, 1, 1)));
  EXPECT_EQ(StoredField::dayOf(QDate()), 0);
}

// Values are rounded to the decimals of the field, so 0.125 reads as 0.13 and 7.6 in a
// whole-number field as 8. The direct reading and the decoded row must agree on each form.
TEST_F(StoredRecord, NumbersReadAsTheDecodedRowHoldsThem) {
  struct Case {
    QByteArray amount;  // N(14,2)
    QByteArray id;      // N(10,0)
    Decimal value;
    qint64 whole;
  };
  const Case cases[] = {
      {"      1250.50", "         7", d("1250.50"), 7},  // the stored form
      {"  -3.25", "-2", d("-3.25"), -2},
      {"", "", d("0"), 0},               // blanks read as 0
      {"12.5", "  7.6", d("12.50"), 8},  // other forms, as another program writes them
      {"0.125", "1", d("0.13"), 1},      // rounded to the field's decimals
  };
  const StoredField mont(table, &store::reg::mont);
  const StoredField id(table, &store::reg::id_cpt);
  store::StoredSum sum;
  Decimal expected;
  for (const auto& c : cases) {
    put(&store::reg::mont, c.amount);
    put(&store::reg::id_cpt, c.id);
    EXPECT_EQ(mont.value(record.constData()), c.value) << c.amount.constData();
    EXPECT_EQ(id.whole(record.constData()), c.whole) << c.id.constData();
    EXPECT_EQ(table.decoded(record.constData()).mont, c.value);
    EXPECT_EQ(table.decoded(record.constData()).id_cpt, c.whole);
    mont.addTo(sum, record.constData());
    // The flag subtracts. Adding, subtracting and adding again leaves each amount counted once,
    // and the five amounts come to 1259.88.
    mont.addTo(sum, record.constData(), true);
    mont.addTo(sum, record.constData());
    expected += c.value;
  }
  EXPECT_EQ(sum.total(), expected);
  // Digits followed by a letter raise an error; they are not read as 12.
  put(&store::reg::mont, "12x");
  EXPECT_THROW((void)mont.value(record.constData()), store::StoreError);
}

// Units are hundredths. 4 + 4 - 3 times 10^17 leaves 5 times 10^17, then 5 units and 0.01 make 6
// more. A double could not keep that last digit at this size.
TEST(StoredSum, LargeUnitsAreFoldedExactly) {
  store::StoredSum sum;
  sum.addUnits(400'000'000'000'000'000);
  sum.addUnits(400'000'000'000'000'000);
  sum.addUnits(-300'000'000'000'000'000);
  sum.addUnits(5);
  sum.add(d("0.01"));
  EXPECT_EQ(sum.total(), Decimal::fromUnits(500'000'000'000'000'006, 2));
  // Adding a sum that holds -6 units must cancel exactly those 6.
  store::StoredSum other;
  other.addUnits(-6);
  sum.add(other);
  EXPECT_EQ(sum.total(), Decimal::fromUnits(500'000'000'000'000'000, 2));
}

}  // namespace

// Numbers start at 0 and adding a known text returns its old number. The empty text is a key like
// the others, case counts, and CL100 is not mistaken for its prefix CL10.
TEST(StoredKeys, NumbersEachDistinctTextInTheOrderFirstAdded) {
  store::StoredKeys keys;
  EXPECT_EQ(keys.find("CL1"), store::StoredKeys::npos);
  EXPECT_EQ(keys.add("CL1"), 0u);
  EXPECT_EQ(keys.add(""), 1u);
  EXPECT_EQ(keys.add("CL10"), 2u);
  EXPECT_EQ(keys.add("CL1"), 0u);  // known: its own number
  EXPECT_EQ(keys.find(""), 1u);
  EXPECT_EQ(keys.find("CL10"), 2u);
  EXPECT_EQ(keys.find("cl10"), store::StoredKeys::npos);
  EXPECT_EQ(keys.find("CL100"), store::StoredKeys::npos);
  // Past many growths every key keeps its number, long keys included.
  for (int i = 0; i < 50'000; ++i) {
    // Three keys exist already, so the key made from i gets 3 + i, and the last, 49999, gets
    // 50002.
    EXPECT_EQ(keys.add(QStringLiteral("CLIENT NUMERO %1").arg(i).toStdString()), 3u + i);
  }
  EXPECT_EQ(keys.size(), 50'003u);
  EXPECT_EQ(keys.find("CLIENT NUMERO 49999"), 50'002u);
  EXPECT_EQ(keys.key(2), "CL10");
  EXPECT_EQ(keys.find("CLIENT NUMERO 50000"), store::StoredKeys::npos);
}

// The first kind gives 100.10 + 0.01, its trailing blank being ignored, and the second takes off
// 30.05, leaving 70.06. Another kind, lower case and a blank kind do not count.
TEST(SignedSum, AddsOneKindAndTakesTheOtherLeavingTheRest) {
  auto table = store::Table<store::reg>::inMemory(QStringLiteral("reg"));
  const struct {
    const char* op;
    const char* amount;
  } rows[] = {{"ENTREE", "100.10"}, {"SORTIE", "30.05"}, {"ENTREE ", "0.01"},
              {"AUTRE", "999"},     {"entree", "500"},   {"", "7"}};
  for (const auto& r : rows) {
    store::reg row;
    row.op = QString::fromLatin1(r.op);
    row.mont = d(r.amount);
    table.append(row);
  }
  EXPECT_EQ(store::signedSum(table, &store::reg::op, QStringLiteral("ENTREE"),
                             QStringLiteral("SORTIE"), &store::reg::mont),
            d("70.06"));
  // Swapping the two kinds only changes the sign.
  EXPECT_EQ(store::signedSum(table, &store::reg::op, QStringLiteral("SORTIE"),
                             QStringLiteral("ENTREE"), &store::reg::mont),
            d("-70.06"));
}
