/*
 * Spells an amount in French capitals and keeps one shared amount with its text. amountInWords()
 * splits the value into cents and groups of three digits, which groupWords() spells with the help
 * of twoDigitWords(); the count of thousand millions goes through compactWords(). For printing,
 * setRtotg() must come before lchif(), and chaine() is read after it: setting the amount alone
 * leaves the earlier words in place.
 */
#include "shell/amount_in_words.h"

#include <array>
#include <cstdint>

#include <QStringList>

namespace shell {

namespace {

const std::array<const char*, 10> kUnits = {"",     "UN",  "DEUX", "TROIS", "QUATRE",
                                            "CINQ", "SIX", "SEPT", "HUIT",  "NEUF"};
const std::array<const char*, 10> kTeens = {"DIX",    "ONZE",  "DOUZE",    "TREIZE",   "QUATORZE",
                                            "QUINZE", "SEIZE", "DIX SEPT", "DIX HUIT", "DIX NEUF"};
// Indexed by tens digit; 70 and 90 are built from 60 and 80.
const std::array<const char*, 10> kTens = {
    "", "", "VINGT", "TRENTE", "QUARANTE", "CINQUANTE", "SOIXANTE", "", "QUATRE VINGT", ""};

// Words of 1 to 99.
QString twoDigitWords(std::int64_t n) {
  // Zero gives an empty string, so the callers test for it before asking for words.
  if (n < 10) return QString::fromLatin1(kUnits[n]);
  if (n < 20) return QString::fromLatin1(kTeens[n - 10]);
  std::int64_t u = n % 10;
  std::int64_t t = n / 10;
  // The seventies and nineties count on from the ten below: 75 becomes t = 6 and u = 15, "SOIXANTE
  // QUINZE"; 92 becomes t = 8 and u = 12, "QUATRE VINGT DOUZE".
  if (t == 7 || t == 9) {
    --t;
    u += 10;
  }
  QString words = QString::fromLatin1(kTens[t]);
  if (u == 1 || u == 11) words += QStringLiteral(" ET");
  if (u >= 10) {
    words += u' ' + QString::fromLatin1(kTeens[u - 10]);
  } else if (u != 0) {
    words += u' ' + QString::fromLatin1(kUnits[u]);
  }
  return words;
}

// Words of 1 to 999.
QString groupWords(std::int64_t g) {
  const std::int64_t r = g % 100;
  const std::int64_t h = g / 100;
  if (h == 0) return twoDigitWords(r);
  // A single hundred drops its "UN": 142 gives "CENT QUARANTE DEUX", 342 gives "TROIS CENT
  // QUARANTE DEUX".
  QString words = h == 1 ? QStringLiteral("CENT") : twoDigitWords(h) + QStringLiteral(" CENT");
  if (r != 0) words += u' ' + twoDigitWords(r);
  return words;
}

// Words of a whole number of any size with single blanks, for counts of thousand millions
// past 999 ("MILLE MILLIARD").
QString compactWords(std::int64_t n) {
  QStringList parts;
  // The recursion ends because each level divides by a thousand million. With n = 1500 this part
  // is skipped and the result is "MILLE CINQ CENT".
  if (const std::int64_t b = n / 1'000'000'000; b != 0) {
    parts << compactWords(b) + QStringLiteral(" MILLIARD");
  }
  if (const std::int64_t m = n / 1'000'000 % 1000; m != 0) {
    parts << groupWords(m) + QStringLiteral(" MILLION");
  }
  if (const std::int64_t t = n / 1000 % 1000; t != 0) {
    parts << (t == 1 ? QStringLiteral("MILLE") : groupWords(t) + QStringLiteral(" MILLE"));
  }
  if (const std::int64_t u = n % 1000; u != 0) parts << groupWords(u);
  return parts.join(u' ');
}

// The result fits 64 bits up to an exponent of 18; the calls below pass at most 2.
std::int64_t powerOfTen(int exponent) {
  std::int64_t p = 1;
  for (int i = 0; i < exponent; ++i) p *= 10;
  return p;
}

struct AmountValues {
  store::Decimal rtotg;
  QString chaine;
};

AmountValues& amountValues() {
  static AmountValues values;
  return values;
}

}  // namespace

QString amountInWords(const store::Decimal& amount) {
  // Only reduce decimals: widening a value that has fewer could overflow 18 digits.
  const store::Decimal value = amount.scale() > 2 ? amount.rounded(2) : amount;
  // The sign is taken after the rounding, so -0.004 has already become zero and gets no "MOINS".
  const bool negative = value.isNegative();
  const std::int64_t mantissa = negative ? -value.mantissa() : value.mantissa();
  const std::int64_t unit = powerOfTen(value.scale());
  const std::int64_t whole = mantissa / unit;
  // Scales the remainder up to hundredths: 12.5 has mantissa 125 and scale 1, so the remainder 5
  // is multiplied by 10 and gives 50 cents.
  const std::int64_t cents = mantissa % unit * powerOfTen(2 - value.scale());

  const std::int64_t u = whole % 1000;
  const std::int64_t t = whole / 1000 % 1000;
  const std::int64_t m = whole / 1'000'000 % 1000;
  const std::int64_t b = whole / 1'000'000'000;

  QString units;
  if (u != 0) {
    units = groupWords(u);
  } else if (whole == 0) {
    // Only when the whole part is zero, as in 0.50; for 3000 the units stay empty because "MILLE"
    // already carries the amount.
    units = QStringLiteral("ZERO");
  }
  QString thousands;
  if (t == 1) {
    thousands = QStringLiteral(" MILLE");  // "UN" is left out, its blank stays
  } else if (t != 0) {
    thousands = groupWords(t) + QStringLiteral(" MILLE");
  }
  const QString millions = m == 0 ? QString() : groupWords(m) + QStringLiteral(" MILLION");
  const QString milliards = b == 0 ? QString() : compactWords(b) + QStringLiteral(" MILLIARD");
  const QString centsText = cents == 0 ? QStringLiteral("ZERO") : twoDigitWords(cents);

  // The blanks between groups are added even when a group is empty: 2000005 gives " DEUX MILLION
  // CINQ DHS ZERO CTS", with one blank in front and two in the middle.
  QString text = milliards + u' ' + millions + u' ' + thousands + u' ' + units +
                 QStringLiteral(" DHS ") + centsText + QStringLiteral(" CTS");
  if (negative) text = QStringLiteral("MOINS ") + text;
  return text;
}

store::Decimal rtotg() { return amountValues().rtotg; }

void setRtotg(const store::Decimal& amount) { amountValues().rtotg = amount; }

const QString& chaine() { return amountValues().chaine; }

void clearChaine() { amountValues().chaine.clear(); }

void lchif() { amountValues().chaine = amountInWords(amountValues().rtotg); }

}  // namespace shell
