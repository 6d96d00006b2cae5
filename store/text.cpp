#include "store/text.h"

#include <array>

#include "store/error.h"

namespace store {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character, or -1 when the code page cannot hold it. The five bytes without a
// character (0x81, 0x8D, 0x8F, 0x90, 0x9D) are read as the C1 control they name and written
// back as the same byte, so a row another program stored them in can be saved again.
int cp1252Byte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  if (c < 0xA0 && kHigh[c - 0x80] == 0) return c;
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] != 0 && kHigh[i] == c) return 0x80 + i;
  }
  return -1;
}

// The character at `i` in whole: both halves of a surrogate pair.
QString characterAt(QStringView text, qsizetype i) {
  if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
    return text.sliced(i, 2).toString();
  }
  if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) {
    return text.sliced(i - 1, 2).toString();
  }
  return QString(text[i]);
}

}  // namespace

QStringView trimmedRight(QStringView text) {
  qsizetype n = text.size();
  while (n > 0 && text[n - 1] == u' ') --n;
  return text.first(n);
}

bool same(QStringView a, QStringView b) { return trimmedRight(a) == trimmedRight(b); }

QString trimmedUpper(QStringView text) {
  qsizetype begin = 0;
  while (begin < text.size() && text[begin] == u' ') ++begin;
  QString upper = trimmedRight(text.sliced(begin)).toString();
  for (QChar& c : upper) {
    // A character of the code page gets its capital from the code page, so that the text can
    // still be stored ("µ" stays "µ", never the Greek capital).
    const int b = cp1252Byte(c.unicode());
    if (b >= 0) {
      const char byte = upperCp1252(static_cast<char>(b));
      c = fromCp1252(&byte, 1)[0];
    } else {
      c = c.toUpper();
    }
  }
  return upper;
}

bool sameIgnoringCase(QStringView a, QStringView b) { return trimmedUpper(a) == trimmedUpper(b); }

QString dateText(const QDate& date) {
  if (!date.isValid()) return {};
  return date.toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<QDate> parseDateText(QStringView text) {
  const auto parts = text.trimmed().split(u'/');
  if (parts.size() != 3 || parts[2].size() != 4) return std::nullopt;
  bool okDay = false, okMonth = false, okYear = false;
  const int day = parts[0].toInt(&okDay);
  const int month = parts[1].toInt(&okMonth);
  const int year = parts[2].toInt(&okYear);
  if (!okDay || !okMonth || !okYear || parts[0].size() > 2 || parts[1].size() > 2) {
    return std::nullopt;
  }
  const QDate date(year, month, day);
  if (!date.isValid()) return std::nullopt;
  return date;
}

QString wholeNumberText(const Decimal& number) { return QString::number(number.toWhole()); }

QString numberText(const Decimal& number, int decimals) {
  const QString plain = number.toString(decimals);
  const bool negative = plain.startsWith(u'-');
  const qsizetype point = plain.indexOf(u'.');
  const QString whole =
      plain.mid(negative ? 1 : 0, (point < 0 ? plain.size() : point) - (negative ? 1 : 0));
  QString grouped;
  for (qsizetype i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += u' ';
    grouped += whole[i];
  }
  if (point >= 0) grouped += u',' + plain.mid(point + 1);
  return negative ? u'-' + grouped : grouped;
}

QByteArray toCp1252(QStringView text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int b = cp1252Byte(text[i].unicode());
    if (b < 0) {
      throw StoreError(
          QStringLiteral("Le texte « %1 » contient le caractère « %2 », que les tables ne "
                         "peuvent pas enregistrer.")
              .arg(text.toString(), characterAt(text, i)));
    }
    bytes.append(static_cast<char>(b));
  }
  return bytes;
}

bool fitsCp1252(QStringView text) {
  for (const QChar c : text) {
    if (cp1252Byte(c.unicode()) < 0) return false;
  }
  return true;
}

QString fromCp1252(const char* bytes, qsizetype size) {
  QString text(size, Qt::Uninitialized);
  QChar* out = text.data();
  for (qsizetype i = 0; i < size; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    // Bytes without a character (0x81, 0x8D, ...) come back as the C1 control they name,
    // as other readers of the code page do, so nothing is lost.
    out[i] = (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0) ? QChar(kHigh[b - 0x80]) : QChar(b);
  }
  return text;
}

}  // namespace store
