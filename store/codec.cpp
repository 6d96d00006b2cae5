/*
 * Turns typed values into the fixed-width bytes of a record's fields and back, and checks the
 * field definitions those bytes depend on. encode and decode pick the per-kind function from the
 * field's kind. Each encoder fills the whole field, without a terminator, and makes its checks
 * before the first byte goes to `out`, so a throw leaves the record as it was. The buffers and
 * fixed eight-byte dates rely on the widths checkFields accepts.
 */
#include "store/codec.h"

#include <cstring>

#include "store/error.h"
#include "store/text.h"

namespace store {

// Throws at the first impossible field, so a normal return means the whole list is usable.
void checkFields(const QString& table, const Fields& fields) {
  auto bad = [&](const FieldDef& f, const QString& why) {
    throw StoreError(
        QStringLiteral("Champ « %1 » de la table « %2 » impossible : %3.").arg(f.name, table, why));
  };
  if (fields.empty()) {
    throw StoreError(QStringLiteral("La table « %1 » n'a aucun champ.").arg(table));
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldDef& f = fields[i];
    if (f.name.isEmpty() || f.name.size() > 10 || !fitsCp1252(f.name)) {
      bad(f, QStringLiteral("nom de 1 à 10 caractères attendu"));
    }
    // Comparing with the earlier fields only is enough to meet each pair once; names that differ
    // only by case count as duplicates.
    for (std::size_t j = 0; j < i; ++j) {
      if (fields[j].name.compare(f.name, Qt::CaseInsensitive) == 0)
        bad(f, QStringLiteral("doublon"));
    }
    switch (f.kind) {
      case FieldKind::Text:
        if (f.width < 1 || f.width > 254 || f.decimals != 0)
          bad(f, QStringLiteral("largeur 1 à 254"));
        break;
      case FieldKind::Number:
        // A field with decimals needs room for the point and one whole digit: width 4 with 2
        // decimals holds "0.00", width 3 is refused.
        if (f.width < 1 || f.width > 20 || f.decimals < 0 || f.decimals > Decimal::kMaxScale ||
            (f.decimals > 0 && f.decimals > f.width - 2)) {
          bad(f, QStringLiteral("largeur ou décimales"));
        }
        break;
      case FieldKind::Date:
      case FieldKind::DateTime:
        if (f.width != 8 || f.decimals != 0) bad(f, QStringLiteral("largeur 8 attendue"));
        break;
    }
  }
}

namespace codec {

namespace {

[[noreturn]] void tooWide(const QString& table, const FieldDef& field, const QString& value) {
  throw StoreError(QStringLiteral("La valeur « %1 » est trop large pour le champ « %2 » de la "
                                  "table « %3 » (%4 positions).")
                       .arg(value, field.name, table)
                       .arg(field.width));
}

// Shifts fix the order as lowest byte first, whatever the machine's own order; getInt32 reads it
// back the same way.
void putInt32(char* out, qint32 v) {
  const auto u = static_cast<quint32>(v);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

qint32 getInt32(const char* in) {
  quint32 u = 0;
  for (int i = 0; i < 4; ++i) u |= quint32(static_cast<unsigned char>(in[i])) << (8 * i);
  return static_cast<qint32>(u);
}

// U+0080 to U+009F are left out because Windows-1252 uses those bytes for other characters: the
// euro sign, U+20AC, is byte 0x80.
bool isOwnCp1252Byte(char16_t c) { return c < 0x80 || (c >= 0xA0 && c <= 0xFF); }

}  // namespace

void encodeText(const QString& table, const FieldDef& field, QStringView value, char* out) {
  const QStringView text = trimmedRight(value);
  // A text that fits and whose characters are their own Windows-1252 bytes (ASCII and
  // U+00A0..U+00FF: most French text) goes straight in.
  if (text.size() <= field.width) {
    bool direct = true;
    for (const QChar c : text) direct = direct && isOwnCp1252Byte(c.unicode());
    if (direct) {
      for (qsizetype i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i].unicode());
      std::memset(out + text.size(), ' ', field.width - text.size());
      return;
    }
  }
  QByteArray bytes;
  // The conversion knows neither the table nor the field, so its error is thrown again with both
  // names.
  try {
    bytes = toCp1252(text);
  } catch (const StoreError& e) {
    throw StoreError(
        QStringLiteral("Champ « %1 » de la table « %2 » : %3").arg(field.name, table, e.message()));
  }
  if (bytes.size() > field.width) tooWide(table, field, text.toString());
  std::memcpy(out, bytes.constData(), bytes.size());
  std::memset(out + bytes.size(), ' ', field.width - bytes.size());
}

// Padding can't be told from blanks that ended the text, so both go; leading blanks stay.
QString decodeText(const char* bytes, int width) {
  int n = width;
  while (n > 0 && (bytes[n - 1] == ' ' || bytes[n - 1] == '\0')) --n;
  return fromCp1252(bytes, n);
}

void encodeNumber(const QString& table, const FieldDef& field, const Decimal& value, char* out) {
  // Decimal::toString(decimals), written from the right without making a QString.
  const std::int64_t units = value.rounded(field.decimals).mantissa();
  // Negating as unsigned keeps the lowest int64 value defined, where -units would overflow.
  std::uint64_t magnitude =
      units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  char text[32];
  int at = sizeof text;
  // Runs once per decimal even when the magnitude is already 0, and the do loop below writes at
  // least one whole digit: -5 units with 2 decimals become "-0.05".
  for (int d = 0; d < field.decimals; ++d) {
    text[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  if (field.decimals > 0) text[--at] = '.';
  do {
    text[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (units < 0) text[--at] = '-';
  const int size = static_cast<int>(sizeof text) - at;
  // The sign and the point count too: -1234.50 takes 8 positions and is refused in a width of 7.
  if (size > field.width) tooWide(table, field, QString::fromLatin1(text + at, size));
  std::memset(out, ' ', field.width - size);
  std::memcpy(out + field.width - size, text + at, size);
}

Decimal decodeNumber(const QString& table, const FieldDef& field, const char* bytes) {
  // Fast path for the stored form: optional '-', digits, optional '.' and digits.
  std::int64_t mantissa = 0;
  int scale = 0;
  bool negative = false, point = false, digits = false, ok = true;
  int i = 0;
  const int w = field.width;
  while (i < w && (bytes[i] == ' ' || bytes[i] == '\0')) ++i;
  if (i < w && (bytes[i] == '-' || bytes[i] == '+')) {
    negative = bytes[i] == '-';
    ++i;
  }
  for (; i < w; ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      // Tested before the digit is added, so at most 18 significant digits get in and the
      // multiplication can't overflow; leading zeros cost nothing.
      if (mantissa > 99'999'999'999'999'999) {
        ok = false;
        break;
      }
      mantissa = mantissa * 10 + (c - '0');
      digits = true;
      // "12.5" ends as mantissa 125 with scale 1.
      if (point) ++scale;
    } else if (c == '.' && !point) {
      point = true;
    } else if (c == ' ' || c == '\0') {
      // After the number only padding may follow, so "12 5" is refused rather than read as 12.
      for (; i < w; ++i) ok = ok && (bytes[i] == ' ' || bytes[i] == '\0');
      break;
    } else {
      ok = false;
      break;
    }
  }
  // A '-' without digits is refused, while a blank field arrives here with mantissa 0 and passes.
  if (!ok || scale > Decimal::kMaxScale || (negative && !digits)) {
    throw StoreError(QStringLiteral("Le champ « %1 » de la table « %2 » ne contient pas un "
                                    "nombre : « %3 ».")
                         .arg(field.name, table, QString::fromLatin1(bytes, w)));
  }
  return Decimal::fromUnits(negative ? -mantissa : mantissa, scale);
}

void encodeDate(const QString& table, const FieldDef& field, const QDate& value, char* out) {
  if (!value.isValid()) {
    std::memset(out, ' ', 8);
    return;
  }
  int year = 0, month = 0, day = 0;
  value.getDate(&year, &month, &day);
  // Four digits are all the year has; 9 March 2024 is stored as "20240309".
  if (year < 1 || year > 9999) tooWide(table, field, value.toString(Qt::ISODate));
  const int digits[8] = {year / 1000, year / 100 % 10, year / 10 % 10, year % 10,
                         month / 10,  month % 10,      day / 10,       day % 10};
  for (int i = 0; i < 8; ++i) out[i] = static_cast<char>('0' + digits[i]);
}

QDate decodeDate(const char* bytes) {
  int y = 0, m = 0, d = 0;
  for (int i = 0; i < 8; ++i) {
    const char c = bytes[i];
    if (c < '0' || c > '9') return {};  // blank (or unreadable): the empty date
    const int digit = c - '0';
    if (i < 4) {
      y = y * 10 + digit;
    } else if (i < 6) {
      m = m * 10 + digit;
    } else {
      d = d * 10 + digit;
    }
  }
  // Eight digits that form no real date, such as "20230231", give an invalid QDate, which is also
  // the empty date.
  return QDate(y, m, d);
}

// Stores the Julian day, then the milliseconds since midnight: 1 January 2000 at 01:00 is 2451545
// and 3600000. No time zone is kept, and decodeDateTime reads the pair as local time. Day 0 marks
// the empty value.
void encodeDateTime(const QDateTime& value, char* out) {
  if (!value.isValid()) {
    std::memset(out, 0, 8);
    return;
  }
  putInt32(out, static_cast<qint32>(value.date().toJulianDay()));
  putInt32(out + 4, value.time().msecsSinceStartOfDay());
}

QDateTime decodeDateTime(const char* bytes) {
  const qint32 day = getInt32(bytes);
  if (day == 0) return {};
  return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(getInt32(bytes + 4)));
}

// The value must hold exactly the type of the field's kind; nothing is converted. A mismatch is a
// mistake in the calling code, hence ProgramFault and not StoreError.
void encode(const QString& table, const FieldDef& field, const Value& value, char* out) {
  auto wrongKind = [&]() {
    throw ProgramFault(
        QStringLiteral("Valeur d'un autre genre pour le champ « %1 » de la table « %2 ».")
            .arg(field.name, table));
  };
  switch (field.kind) {
    case FieldKind::Text:
      if (!std::holds_alternative<QString>(value)) wrongKind();
      encodeText(table, field, std::get<QString>(value), out);
      break;
    case FieldKind::Number:
      if (!std::holds_alternative<Decimal>(value)) wrongKind();
      encodeNumber(table, field, std::get<Decimal>(value), out);
      break;
    case FieldKind::Date:
      if (!std::holds_alternative<QDate>(value)) wrongKind();
      encodeDate(table, field, std::get<QDate>(value), out);
      break;
    case FieldKind::DateTime:
      if (!std::holds_alternative<QDateTime>(value)) wrongKind();
      encodeDateTime(std::get<QDateTime>(value), out);
      break;
  }
}

Value decode(const QString& table, const FieldDef& field, const char* bytes) {
  switch (field.kind) {
    case FieldKind::Text:
      return decodeText(bytes, field.width);
    case FieldKind::Number:
      // Bytes with fewer decimals than the field come out at its own scale: "12.5" in a field with
      // 2 decimals gives 12.50.
      return decodeNumber(table, field, bytes).rounded(field.decimals);
    case FieldKind::Date:
      return decodeDate(bytes);
    case FieldKind::DateTime:
      return decodeDateTime(bytes);
  }
  return {};
}

Value emptyValue(const FieldDef& field) {
  switch (field.kind) {
    case FieldKind::Text:
      return QString();
    case FieldKind::Number:
      // Zero carries the field's decimals, like the numbers decode returns.
      return Decimal::fromUnits(0, field.decimals);
    case FieldKind::Date:
      return QDate();
    case FieldKind::DateTime:
      return QDateTime();
  }
  return {};
}

}  // namespace codec
}  // namespace store
