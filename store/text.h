#pragma once

#include <optional>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringView>

#include "store/decimal.h"

namespace store {

// Text equality of the whole system: equal once trailing blanks are ignored. Case counts and
// leading blanks count: "ABC" == "ABC   ", "ABC" != "ABCD", "abc" != "ABC", "   " == "".
bool same(QStringView a, QStringView b);

// The text without its trailing blanks.
QStringView trimmedRight(QStringView text);

namespace detail {
constexpr char upperCp1252Of(unsigned char b) {
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
  switch (b) {
    case 0x9A:
      return static_cast<char>(0x8A);
    case 0x9C:
      return static_cast<char>(0x8C);
    case 0x9E:
      return static_cast<char>(0x8E);
    case 0xFF:
      return static_cast<char>(0x9F);
    default:
      return static_cast<char>(b);
  }
}
struct UpperCp1252Table {
  char byte[256];
};
constexpr UpperCp1252Table makeUpperCp1252Table() {
  UpperCp1252Table t{};
  for (int b = 0; b < 256; ++b) t.byte[b] = upperCp1252Of(static_cast<unsigned char>(b));
  return t;
}
inline constexpr UpperCp1252Table kUpperCp1252 = makeUpperCp1252Table();
}  // namespace detail

// The capital of a Windows-1252 byte within the code page ("é" -> "É", "š" -> "Š", "ÿ" -> "Ÿ");
// a byte without one inside the code page ("µ", "ß") stays as it is.
inline char upperCp1252(char byte) {
  return detail::kUpperCp1252.byte[static_cast<unsigned char>(byte)];
}

// The form in which codes and names are compared where case must not matter: blanks at both
// ends removed, upper-cased (within the code page for the characters it holds).
QString trimmedUpper(QStringView text);
// same() of the trimmed, upper-cased forms.
bool sameIgnoringCase(QStringView a, QStringView b);

// A date as shown, typed and written into label texts: dd/mm/yyyy ("05/03/2026"). The empty
// date gives the empty text.
QString dateText(const QDate& date);
// Reads dd/mm/yyyy (one-digit day or month accepted). Nothing on anything else or an
// impossible date.
std::optional<QDate> parseDateText(QStringView text);

// A number written into a text: its whole digits, no blanks, no leading zeros, no decimals
// (7.00 -> "7", -12 -> "-12"); a fraction is rounded half away from zero.
QString wholeNumberText(const Decimal& number);

// A number as the windows show it, in one French form whatever the machine's locale: a
// decimal comma, a blank between thousands, `decimals` decimals rounded half away from zero
// (1234.5 with 2 decimals -> "1 234,50", -0.5 -> "-0,50").
QString numberText(const Decimal& number, int decimals);

// Windows-1252, the code page of the table files.
// Encodes a text; throws StoreError naming the first character the code page cannot hold.
QByteArray toCp1252(QStringView text);
// Whether every character of the text has a Windows-1252 byte.
bool fitsCp1252(QStringView text);
QString fromCp1252(const char* bytes, qsizetype size);

}  // namespace store
