#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>

#include <QLocale>
#include <QString>
#include <QStringView>

namespace store {

// Exact fixed-point number for money, prices, quantities and percents.
//
// A value is an integer mantissa and a scale (number of decimals, 0 to 9): 12.50 is 1250 at
// scale 2. There is no conversion from floating point. Addition, subtraction and multiplication
// are exact (the scale of a product is the sum of the scales; past 9 decimals it is rounded
// half away from zero to 9); every division and
// every reduction of decimals names its rounding, which is always half away from zero
// (2.675 -> 2.68, -2.5 -> -3). A result that does not fit in 18 significant digits throws
// StoreError instead of wrapping. Comparison is by value: 1.5 == 1.50.
class Decimal {
 public:
  static constexpr int kMaxScale = 9;

  constexpr Decimal() = default;
  // Whole number (a quantity, an identifier); implicit on purpose.
  template <std::integral Int>
  requires(!std::same_as<Int, bool>) constexpr Decimal(Int value)
      : mantissa_(static_cast<std::int64_t>(value)) {}  // NOLINT
  // mantissa / 10^scale, e.g. fromUnits(1250, 2) is 12.50.
  static Decimal fromUnits(std::int64_t mantissa, int scale);

  // Parses "12", "-12.5", "+0.25", ".5", with '.' as the decimal point and no other character
  // (the stored form; blanks around are ignored). Returns nothing on anything else.
  static std::optional<Decimal> parse(QStringView text);
  // Parses what a user typed in the given locale (its decimal point, group separators allowed).
  static std::optional<Decimal> parseLocale(QStringView text, const QLocale& locale);

  std::int64_t mantissa() const { return mantissa_; }
  int scale() const { return scale_; }
  bool isZero() const { return mantissa_ == 0; }
  bool isNegative() const { return mantissa_ < 0; }

  // This value with exactly `decimals` decimals, rounded half away from zero when it has more.
  Decimal rounded(int decimals) const;
  // this / divisor, with `decimals` decimals, rounded half away from zero.
  // Division by zero throws StoreError.
  Decimal divided(const Decimal& divisor, int decimals) const;
  // The whole part, rounded half away from zero.
  std::int64_t toWhole() const;

  // The stored form: '.' as decimal point, exactly `decimals` decimals (rounded half away
  // from zero), '-' for negatives, no group separators: "-1234.50".
  QString toString(int decimals) const;
  // The stored form with as many decimals as the value carries (its scale).
  QString toString() const { return toString(scale_); }
  // The shown form in the given locale: its decimal point and group separators.
  QString toLocaleString(const QLocale& locale, int decimals) const;

  Decimal operator-() const;
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
  Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

  friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    return compare(a, b) <=> 0;
  }

 private:
  constexpr Decimal(std::int64_t mantissa, int scale) : mantissa_(mantissa), scale_(scale) {}
  static int compare(const Decimal& a, const Decimal& b);

  std::int64_t mantissa_ = 0;
  int scale_ = 0;
};

}  // namespace store
