#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringView>

#include "store/codec.h"
#include "store/decimal.h"
#include "store/field.h"
#include "store/table.h"
#include "store/text.h"

// Passes over large tables that sum, group or pick rows on the stored bytes: Table's
// forEachStored hands each record, a StoredField reads one field of it, and only the rows a
// pass keeps are decoded (Table::decoded). Every reading agrees with the decoded row.
namespace store {

// A text to compare with stored texts: its bytes in the table files' code page, trailing
// blanks removed. A text the code page cannot hold equals no stored text.
class StoredText {
 public:
  explicit StoredText(QStringView text) : fits_(fitsCp1252(trimmedRight(text))) {
    if (fits_) bytes_ = toCp1252(trimmedRight(text));
  }
  bool fits() const { return fits_; }
  std::string_view bytes() const { return {bytes_.constData(), static_cast<std::size_t>(bytes_.size())}; }

 private:
  bool fits_;
  QByteArray bytes_;
};

// A sum of money (or any number) at a fixed count of decimals: whole units while the values
// come in the stored form, exact Decimals for the others, folded together before the units
// could pass 18 digits.
class StoredSum {
 public:
  explicit StoredSum(int decimals = 2) : decimals_(decimals) {}
  int decimals() const { return decimals_; }
  void addUnits(std::int64_t units) {
    constexpr std::int64_t kLimit = 100'000'000'000'000'000;
    if (units > kLimit || units < -kLimit || units_ > kLimit || units_ < -kLimit) {
      rest_ += Decimal::fromUnits(units_, decimals_);
      units_ = 0;
      if (units > kLimit || units < -kLimit) {
        rest_ += Decimal::fromUnits(units, decimals_);
        return;
      }
    }
    units_ += units;
  }
  void add(const Decimal& value) { rest_ += value; }
  void add(const StoredSum& other) {
    if (other.decimals_ == decimals_) {
      addUnits(other.units_);
    } else {
      rest_ += Decimal::fromUnits(other.units_, other.decimals_);
    }
    rest_ += other.rest_;
  }
  Decimal total() const { return rest_ + Decimal::fromUnits(units_, decimals_); }

 private:
  int decimals_;
  std::int64_t units_ = 0;
  Decimal rest_;
};

// A map keyed by stored texts (StoredField::text), looked up without making a string: the
// grouping of a pass by party, code or name.
struct StoredKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
template <class Value>
using StoredKeyMap = std::unordered_map<std::string, Value, StoredKeyHash, std::equal_to<>>;

// One field of a table, read from stored records.
class StoredField {
 public:
  template <class Row, class M>
  StoredField(const Table<Row>& table, M Row::*member) : table_(table.name()) {
    std::tie(field_, offset_) = table.storedField(member);
  }
  const FieldDef& field() const { return field_; }

  // Text: the stored bytes without their trailing blanks, the form same() compares.
  std::string_view text(const char* record) const {
    const char* bytes = record + offset_;
    std::size_t n = static_cast<std::size_t>(field_.width);
    while (n > 0 && (bytes[n - 1] == ' ' || bytes[n - 1] == '\0')) --n;
    return {bytes, n};
  }
  // Text: the value as a text member holds it.
  QString string(const char* record) const {
    return codec::decodeText(record + offset_, field_.width);
  }
  // Text: whether the field holds `text`, as same() would say of the decoded value.
  bool holds(const char* record, const StoredText& operand) const {
    if (!operand.fits()) return false;
    const std::string_view wanted = operand.bytes();
    // The first byte settles most rows.
    if (!wanted.empty() && record[offset_] != wanted[0]) return false;
    return text(record) == wanted;
  }

  // Date: the day as the number yyyymmdd, which sorts as the dates do; 0 for the empty date
  // (blanks, or bytes that make no date).
  int day(const char* record) const {
    const char* bytes = record + offset_;
    int v = 0;
    for (int i = 0; i < 8; ++i) {
      const unsigned digit = static_cast<unsigned char>(bytes[i]) - unsigned{'0'};
      if (digit > 9) return 0;
      v = v * 10 + static_cast<int>(digit);
    }
    return QDate::isValid(v / 10000, v / 100 % 100, v % 100) ? v : 0;
  }
  // The number day() gives for a date (0 for the empty date).
  static int dayOf(const QDate& date) {
    return date.isValid() ? date.year() * 10000 + date.month() * 100 + date.day() : 0;
  }

  // Number: the value as whole units of the field's decimals when it is in the stored form.
  bool units(const char* record, std::int64_t& out) const {
    return codec::storedUnits(record + offset_, field_.width, field_.decimals, out);
  }
  // Number: the value as a Decimal member holds it (rounded to the field's decimals; blanks
  // read as 0); throws StoreError on bytes that are no number.
  Decimal value(const char* record) const {
    return codec::decodeNumber(table_, field_, record + offset_).rounded(field_.decimals);
  }
  // Number: the value as a whole-number member (an identifier, a count) holds it.
  std::int64_t whole(const char* record) const {
    std::int64_t v = 0;
    if (field_.decimals == 0 && units(record, v)) return v;
    return codec::decodeNumber(table_, field_, record + offset_).toWhole();
  }
  // Number: adds the value, or its opposite, to `sum`.
  void addTo(StoredSum& sum, const char* record, bool negated = false) const {
    std::int64_t v = 0;
    if (field_.decimals == sum.decimals() && units(record, v)) {
      sum.addUnits(negated ? -v : v);
    } else {
      const Decimal d = value(record);
      sum.add(negated ? -d : d);
    }
  }

 private:
  QString table_;
  FieldDef field_;
  int offset_ = 0;
};

}  // namespace store
