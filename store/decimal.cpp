/*
 * Carries out Decimal's arithmetic, parsing and printing on integer mantissas, widened to 128 bits
 * while they are brought to a common or requested scale. Sums, products, quotients and changes of
 * scale return to 64 bits through narrow(), which throws; the parsers answer bad or oversized text
 * with an empty optional instead. Rounding happens in divideRounded() alone, and both text forms
 * round before they print.
 */
#include "store/decimal.h"

#include "store/error.h"

namespace store {

namespace {

__extension__ typedef __int128 Wide;

constexpr std::int64_t kLimit = 999'999'999'999'999'999;  // 18 digits

Wide pow10(int n) {
  Wide r = 1;
  for (int i = 0; i < n; ++i) r *= 10;
  return r;
}

std::int64_t narrow(Wide value) {
  // The limit lies below the 64-bit maximum and is the same on both sides of zero, so negating an
  // accepted value cannot overflow.
  if (value > kLimit || value < -kLimit) {
    throw StoreError(QStringLiteral("Nombre trop grand pour être calculé exactement."));
  }
  return static_cast<std::int64_t>(value);
}

// numerator / denominator rounded half away from zero; denominator > 0.
Wide divideRounded(Wide numerator, Wide denominator) {
  // Integer division truncates toward zero, so magnitudes are rounded and the sign goes back on
  // last: -7 / 2 gives 3 remainder 1, 1 * 2 >= 2 lifts it to 4, the result is -4.
  const bool negative = (numerator < 0) != (denominator < 0);
  Wide n = numerator < 0 ? -numerator : numerator;
  const Wide d = denominator < 0 ? -denominator : denominator;
  Wide q = n / d;
  if ((n % d) * 2 >= d) ++q;
  return negative ? -q : q;
}

void checkScale(int scale) {
  if (scale < 0 || scale > Decimal::kMaxScale) {
    throw StoreError(QStringLiteral("Nombre de décimales impossible : %1.").arg(scale));
  }
}

}  // namespace

Decimal Decimal::fromUnits(std::int64_t mantissa, int scale) {
  checkScale(scale);
  return Decimal(narrow(mantissa), scale);
}

std::optional<Decimal> Decimal::parse(QStringView text) {
  text = text.trimmed();
  if (text.isEmpty()) return std::nullopt;
  qsizetype i = 0;
  bool negative = false;
  if (text[0] == u'-' || text[0] == u'+') {
    negative = text[0] == u'-';
    ++i;
  }
  Wide mantissa = 0;
  int scale = 0;
  bool point = false;
  bool digits = false;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'.' && !point) {
      point = true;
      continue;
    }
    if (c < u'0' || c > u'9') return std::nullopt;
    digits = true;
    if (point) {
      // A tenth decimal is refused, even a zero, rather than rounded away.
      if (scale == kMaxScale) return std::nullopt;
      ++scale;
    }
    mantissa = mantissa * 10 + (c.unicode() - u'0');
    // Tested after each digit, so even a very long text cannot overflow the 128-bit mantissa;
    // leading zeros cost nothing.
    if (mantissa > kLimit) return std::nullopt;
  }
  if (!digits) return std::nullopt;
  return Decimal(static_cast<std::int64_t>(negative ? -mantissa : mantissa), scale);
}

std::optional<Decimal> Decimal::parseLocale(QStringView text, const QLocale& locale) {
  QString plain;
  const QString group = locale.groupSeparator();
  const QString point = locale.decimalPoint();
  const QString minus = locale.negativeSign();
  QString t = text.trimmed().toString();
  // Group separators are optional when typing; some locales use a no-break space.
  if (!group.isEmpty()) t.remove(group);
  if (group == QStringLiteral("\u00a0") || group == QStringLiteral("\u202f")) t.remove(u' ');
  // Rewrites the locale's point and minus into those parse() knows: with a comma as point and a
  // no-break space as group, "1 234,5" becomes "1234.5".
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t.mid(i, point.size()) == point) {
      plain += u'.';
      i += point.size() - 1;
    } else if (t.mid(i, minus.size()) == minus) {
      plain += u'-';
      i += minus.size() - 1;
    } else {
      plain += t[i];
    }
  }
  return parse(plain);
}

Decimal Decimal::rounded(int decimals) const {
  checkScale(decimals);
  if (decimals >= scale_) {
    return Decimal(narrow(Wide(mantissa_) * pow10(decimals - scale_)), decimals);
  }
  return Decimal(narrow(divideRounded(mantissa_, pow10(scale_ - decimals))), decimals);
}

Decimal Decimal::divided(const Decimal& divisor, int decimals) const {
  checkScale(decimals);
  if (divisor.mantissa_ == 0) {
    throw StoreError(QStringLiteral("Division par zéro."));
  }
  // (a / 10^sa) / (b / 10^sb) = a * 10^(sb - sa) / b; scaled to 10^decimals.
  const int shift = decimals + divisor.scale_ - scale_;
  Wide numerator = mantissa_;
  Wide denominator = divisor.mantissa_;
  // A negative shift multiplies the denominator instead of cutting the numerator, so every digit
  // counts in the single rounding: 1.2345 / 1 at 2 decimals has shift -2 and divides 12345 by 100,
  // giving 1.23.
  if (shift >= 0) {
    numerator *= pow10(shift);
  } else {
    denominator *= pow10(-shift);
  }
  return Decimal(narrow(divideRounded(numerator, denominator)), decimals);
}

std::int64_t Decimal::toWhole() const { return rounded(0).mantissa_; }

QString Decimal::toString(int decimals) const {
  const Decimal r = rounded(decimals);
  const std::int64_t magnitude = r.mantissa_ < 0 ? -r.mantissa_ : r.mantissa_;
  QString digits = QString::number(magnitude);
  if (decimals > 0) {
    // Zeros are added until one digit stands before the point: 5 at 2 decimals becomes "005", then
    // "0.05".
    if (digits.size() <= decimals) digits = QString(decimals + 1 - digits.size(), u'0') + digits;
    digits.insert(digits.size() - decimals, u'.');
  }
  // The sign is read after rounding, so -0.001 at 2 decimals prints "0.00" without a minus.
  return r.mantissa_ < 0 ? u'-' + digits : digits;
}

QString Decimal::toLocaleString(const QLocale& locale, int decimals) const {
  const Decimal r = rounded(decimals);
  const std::int64_t magnitude = r.mantissa_ < 0 ? -r.mantissa_ : r.mantissa_;
  const std::int64_t unit = static_cast<std::int64_t>(pow10(decimals));
  QString text = locale.toString(static_cast<qlonglong>(magnitude / unit));
  if (decimals > 0) {
    QString fraction = QString::number(magnitude % unit);
    fraction = QString(decimals - fraction.size(), u'0') + fraction;
    text += locale.decimalPoint() + fraction;
  }
  return r.mantissa_ < 0 ? locale.negativeSign() + text : text;
}

Decimal Decimal::operator-() const { return Decimal(-mantissa_, scale_); }

Decimal operator+(const Decimal& a, const Decimal& b) {
  const int scale = std::max(a.scale_, b.scale_);
  const Wide sum =
      Wide(a.mantissa_) * pow10(scale - a.scale_) + Wide(b.mantissa_) * pow10(scale - b.scale_);
  return Decimal(narrow(sum), scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
  Wide product = Wide(a.mantissa_) * Wide(b.mantissa_);
  int scale = a.scale_ + b.scale_;
  // The full product is kept until this one rounding: 0.00001 * 0.00005 is 5 at scale 10, which
  // becomes 1 at scale 9.
  if (scale > Decimal::kMaxScale) {
    product = divideRounded(product, pow10(scale - Decimal::kMaxScale));
    scale = Decimal::kMaxScale;
  }
  return Decimal(narrow(product), scale);
}

int Decimal::compare(const Decimal& a, const Decimal& b) {
  const int scale = std::max(a.scale_, b.scale_);
  // Not narrowed, so comparing never throws: with scales up to 9 the products fit in 128 bits.
  const Wide x = Wide(a.mantissa_) * pow10(scale - a.scale_);
  const Wide y = Wide(b.mantissa_) * pow10(scale - b.scale_);
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace store
