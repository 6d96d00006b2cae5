#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include <QByteArray>

#include "store/field.h"

// The bytes of one field inside a record, for every kind. Encoders refuse what does not fit
// (a text too long or outside the code page, a number too wide once rounded to the field's
// decimals) with a StoreError that names the table and the field, and write nothing.
namespace store::codec {

void encodeText(const QString& table, const FieldDef& field, QStringView value, char* out);
QString decodeText(const char* bytes, int width);

// Rounds half away from zero to the field's decimals, then right-aligns in the width.
void encodeNumber(const QString& table, const FieldDef& field, const Decimal& value, char* out);
// Blanks read as 0. Throws StoreError on bytes that are not a number.
Decimal decodeNumber(const QString& table, const FieldDef& field, const char* bytes);

// A number in the form this code writes it (leading blanks, an optional '-', at least one
// digit, then '.' and exactly `decimals` digits when the field has decimals), as a whole count
// of its last decimal: " -12.50" in N(7,2) gives -1250. False on any other form, which
// decodeNumber reads or refuses; scans use this to compare and add without making Decimals.
inline bool storedUnits(const char* bytes, int width, int decimals, std::int64_t& units) {
  int i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Numbers are right-aligned: skip the leading blanks eight at a time.
    constexpr std::uint64_t kBlanks = 0x2020202020202020;
    while (i + 8 <= width) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + i, 8);
      if (word != kBlanks) {
        i += std::countr_zero(word ^ kBlanks) / 8;
        break;
      }
      i += 8;
    }
  }
  while (i < width && bytes[i] == ' ') ++i;
  const bool negative = i < width && bytes[i] == '-';
  if (negative) ++i;
  const int wholeEnd = decimals > 0 ? width - decimals - 1 : width;
  const int digits = width - i - (decimals > 0 ? 1 : 0);
  if (i >= wholeEnd || digits > 18) return false;  // no whole digit, or too many for int64
  std::int64_t v = 0;
  for (; i < wholeEnd; ++i) {
    const unsigned digit = static_cast<unsigned char>(bytes[i]) - unsigned{'0'};
    if (digit > 9) return false;
    v = v * 10 + digit;
  }
  if (decimals > 0) {
    if (bytes[i] != '.') return false;
    for (++i; i < width; ++i) {
      const unsigned digit = static_cast<unsigned char>(bytes[i]) - unsigned{'0'};
      if (digit > 9) return false;
      v = v * 10 + digit;
    }
  }
  units = negative ? -v : v;
  return true;
}

void encodeDate(const QString& table, const FieldDef& field, const QDate& value, char* out);
QDate decodeDate(const char* bytes);

void encodeDateTime(const QDateTime& value, char* out);
QDateTime decodeDateTime(const char* bytes);

void encode(const QString& table, const FieldDef& field, const Value& value, char* out);
Value decode(const QString& table, const FieldDef& field, const char* bytes);
// The value of an empty field of this kind ("", 0, empty date).
Value emptyValue(const FieldDef& field);

}  // namespace store::codec
