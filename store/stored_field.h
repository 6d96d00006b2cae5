#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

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

namespace detail {

// a == b for two texts of bytes, a word at a time: the short keys of a pass compare inline.
inline bool sameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) return false;
  }
  for (; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace detail

// A text to compare with stored texts: its bytes in the table files' code page, trailing
// blanks removed. A text the code page cannot hold equals no stored text.
class StoredText {
 public:
  explicit StoredText(QStringView text) : fits_(fitsCp1252(trimmedRight(text))) {
    if (fits_) bytes_ = toCp1252(trimmedRight(text));
  }
  bool fits() const { return fits_; }
  std::string_view bytes() const {
    return {bytes_.constData(), static_cast<std::size_t>(bytes_.size())};
  }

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

// Distinct texts numbered 0, 1, ... in the order they were first added, found again from
// stored bytes (StoredField::text) without making a string: the grouping of a pass by party,
// code or name. One flat table whose places hold a key's first eight bytes, so that a short
// key is found in one memory access: a pass over a large set of keys waits on memory.
class StoredKeys {
  // What a place holds of its key: the first eight bytes (zeros past the end), the length, and
  // the hash's high bits.
  struct Place {
    std::uint64_t prefix = 0;
    std::uint32_t number = 0;  // + 1; 0 for an empty place
    std::uint16_t length = 0;
    std::uint16_t mark = 0;
  };
  struct Probe {
    explicit Probe(std::string_view key) {
      std::uint64_t h = 0x9E3779B97F4A7C15u ^ key.size();
      std::size_t i = 0;
      for (; i + 8 <= key.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, key.data() + i, 8);
        if (i == 0) prefix = word;
        h = (h ^ word) * 0xBF58476D1CE4E5B9u;
        h ^= h >> 31;
      }
      // The last bytes one by one: a copy of a varying length would be a library call.
      std::uint64_t tail = 0;
      for (std::size_t k = key.size(); k > i; --k) {
        tail = tail << 8 | static_cast<unsigned char>(key[k - 1]);
      }
      if (i == 0) prefix = tail;
      h = (h ^ tail) * 0x94D049BB133111EBu;
      hash = h ^ (h >> 29);
      length = static_cast<std::uint16_t>(std::min<std::size_t>(key.size(), 0xFFFF));
      mark = static_cast<std::uint16_t>(hash >> 48);
    }
    std::uint64_t prefix = 0;
    std::uint64_t hash = 0;
    std::uint16_t length = 0;
    std::uint16_t mark = 0;
  };

 public:
  static constexpr std::size_t npos = ~std::size_t{0};

  std::size_t size() const { return starts_.size() - 1; }
  // Room for `n` keys of about `bytes` bytes each, so that a large set is built without
  // growing.
  void reserve(std::size_t n, std::size_t bytes = 8) {
    arena_.reserve(n * bytes);
    starts_.reserve(n + 1);
    std::size_t places = 16;
    while (places < n * 2) places *= 2;
    if (places > table_.size()) {
      table_.assign(places, Place{});
      for (std::size_t k = 0; k < size(); ++k) place(Probe(key(k)), k);
    }
  }
  // The number of `key`, given to it now when it is new.
  std::size_t add(std::string_view key) {
    const Probe probe(key);
    if (const std::size_t found = find(key, probe); found != npos) return found;
    if ((size() + 1) * 2 > table_.size()) grow();
    const std::size_t number = size();
    arena_.append(key);
    starts_.push_back(arena_.size());
    place(probe, number);
    return number;
  }
  // The number of `key`, or npos.
  std::size_t find(std::string_view key) const { return find(key, Probe(key)); }
  std::string_view key(std::size_t number) const {
    return std::string_view(arena_).substr(starts_[number], starts_[number + 1] - starts_[number]);
  }

 private:
  std::size_t find(std::string_view key, const Probe& probe) const {
    if (table_.empty()) return npos;
    const std::size_t mask = table_.size() - 1;
    for (std::size_t at = probe.hash & mask;; at = (at + 1) & mask) {
      const Place& place = table_[at];
      if (place.number == 0) return npos;
      if (place.prefix != probe.prefix || place.length != probe.length ||
          place.mark != probe.mark) {
        continue;
      }
      const std::size_t number = place.number - 1;
      if (key.size() <= 8 || detail::sameBytes(this->key(number), key)) return number;
    }
  }
  void place(const Probe& probe, std::size_t number) {
    const std::size_t mask = table_.size() - 1;
    std::size_t at = probe.hash & mask;
    while (table_[at].number != 0) at = (at + 1) & mask;
    table_[at] =
        Place{probe.prefix, static_cast<std::uint32_t>(number + 1), probe.length, probe.mark};
  }
  void grow() {
    table_.assign(std::max<std::size_t>(16, table_.size() * 2), Place{});
    for (std::size_t n = 0; n < size(); ++n) place(Probe(key(n)), n);
  }

  std::string arena_;
  std::vector<std::size_t> starts_{0};  // key n is arena_[starts_[n], starts_[n + 1])
  std::vector<Place> table_;
};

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
    // Codes and names are padded with blanks: skip them eight at a time first.
    constexpr std::uint64_t kBlanks = 0x2020202020202020;
    for (std::uint64_t word = 0; n >= 8; n -= 8) {
      std::memcpy(&word, bytes + n - 8, 8);
      if (word != kBlanks) break;
    }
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
    return detail::sameBytes(text(record), wanted);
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

// Σ amount over the rows whose text field `kind` holds `plus`, minus Σ over those holding
// `minus` (money in and out, credit and payment), from one pass on the stored bytes; with
// `keep`, over the records it keeps only (keep(record), reading them through StoredFields).
template <class Row, class Keep>
Decimal signedSum(const Table<Row>& table, QString Row::*kind, const QString& plus,
                  const QString& minus, Decimal Row::*amount, const Keep& keep) {
  const StoredField kindOf(table, kind);
  const StoredField amountOf(table, amount);
  const StoredText added(plus);
  const StoredText taken(minus);
  StoredSum sum(amountOf.field().decimals);
  table.forEachStored([&](qint64, const char* record) {
    if (!keep(record)) return true;
    const bool isAdded = kindOf.holds(record, added);
    if (isAdded || kindOf.holds(record, taken)) amountOf.addTo(sum, record, !isAdded);
    return true;
  });
  return sum.total();
}
template <class Row>
Decimal signedSum(const Table<Row>& table, QString Row::*kind, const QString& plus,
                  const QString& minus, Decimal Row::*amount) {
  return signedSum(table, kind, plus, minus, amount, [](const char*) { return true; });
}

}  // namespace store
