/*
 * Checks the decimal type used for amounts: exact sums and products, rounding, parsing, comparison
 * and locale formatting. A value carries its number of decimals along, so the tests compare text
 * where the decimals matter and values where they do not. Bad text gives an empty result, while
 * dividing by zero and overflow throw StoreError.
 */
#include "store/decimal.h"

#include <gtest/gtest.h>

#include "store/error.h"

using store::Decimal;

namespace {

Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

TEST(Decimal, AddsExactly) {
  EXPECT_EQ(d("0.10") + d("0.20"), d("0.30"));
  EXPECT_EQ((d("0.10") + d("0.20")).toString(2), "0.30");
  Decimal sum;
  // 0.01 has no exact binary form, so the same thousand additions in double would drift from 10.
  for (int i = 0; i < 1000; ++i) sum += d("0.01");
  EXPECT_EQ(sum, Decimal(10));
}

struct RoundCase {
  const char* value;
  int decimals;
  const char* expected;
};

void PrintTo(const RoundCase& c, std::ostream* os) {
  *os << c.value << " to " << c.decimals << " decimals";
}

class DecimalRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRounding, HalfAwayFromZero) {
  const auto& c = GetParam();
  EXPECT_EQ(d(c.value).rounded(c.decimals).toString(), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalRounding,
    ::testing::Values(RoundCase{"2.675", 2, "2.68"}, RoundCase{"-2.5", 0, "-3"},
                      RoundCase{"1.005", 2, "1.01"}, RoundCase{"2.5", 0, "3"},
                      RoundCase{"-2.675", 2, "-2.68"}, RoundCase{"2.674", 2, "2.67"},
                      RoundCase{"-0.004", 2, "0.00"}, RoundCase{"7", 2, "7.00"},
                      RoundCase{"0.125", 2, "0.13"}));

TEST(Decimal, DividesWithNamedRounding) {
  EXPECT_EQ(Decimal(10).divided(Decimal(3), 2).toString(), "3.33");
  EXPECT_EQ(Decimal(20).divided(Decimal(3), 2).toString(), "6.67");
  EXPECT_EQ(Decimal(-20).divided(Decimal(3), 2).toString(), "-6.67");
  EXPECT_EQ(d("1").divided(d("8"), 2).toString(), "0.13");  // 0.125
  EXPECT_THROW(Decimal(1).divided(Decimal(0), 2), store::StoreError);
}

TEST(Decimal, MultipliesExactly) {
  // A line: 3 x (19.99 - 19.99 x 12.5 / 100)
  const Decimal pu = d("19.99");
  // 19.99 x 12.5 = 249.875, divided by 100 at 6 decimals = 2.498750, leaving 17.491250. Three of
  // them make 52.473750, which rounds to 52.47. Rounding the unit price first would hide such
  // remainders.
  const Decimal net = pu - (pu * d("12.5")).divided(Decimal(100), 6);
  EXPECT_EQ(net.toString(), "17.491250");
  EXPECT_EQ((Decimal(3) * net).rounded(2).toString(), "52.47");
}

TEST(Decimal, ParsesTheStoredForm) {
  // The stored form uses a point whatever the locale, so "1,5" is refused. Outer blanks and a plus
  // sign are dropped, but the decimals stay: "  7.00 " gives "7.00", not "7".
  struct Case {
    const char* text;
    const char* expected;  // nullptr: refused
  } cases[] = {{"12", "12"},        {"-12.5", "-12.5"}, {"+0.25", "0.25"}, {".5", "0.5"},
               {"  7.00 ", "7.00"}, {"", nullptr},      {"-", nullptr},    {"1,5", nullptr},
               {"1.2.3", nullptr},  {"12a", nullptr},   {"1e3", nullptr}};
  for (const auto& c : cases) {
    const auto parsed = Decimal::parse(QString::fromLatin1(c.text));
    if (c.expected) {
      ASSERT_TRUE(parsed) << c.text;
      EXPECT_EQ(parsed->toString(), QString::fromLatin1(c.expected)) << c.text;
    } else {
      EXPECT_FALSE(parsed) << c.text;
    }
  }
}

TEST(Decimal, ComparesByValue) {
  // The number of decimals plays no part in equality.
  EXPECT_EQ(d("1.5"), d("1.50"));
  EXPECT_LT(d("-0.01"), Decimal(0));
  EXPECT_GT(d("100.01"), d("100.001"));
}

TEST(Decimal, FormatsInALocale) {
  const QLocale french(QLocale::French, QLocale::France);
  const QString shown = d("-1234567.5").toLocaleString(french, 2);
  EXPECT_TRUE(shown.startsWith(french.negativeSign()));
  EXPECT_TRUE(shown.endsWith(QStringLiteral(",50")));
  // Reading back must accept what formatting produced, including the locale's minus sign and group
  // separators.
  EXPECT_EQ(Decimal::parseLocale(shown, french), d("-1234567.50"));
  EXPECT_EQ(Decimal::parseLocale(QStringLiteral("12,5"), french), d("12.5"));
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  EXPECT_EQ(d("1234.5").toLocaleString(english, 2), "1,234.50");
}

TEST(Decimal, RefusesOverflowInsteadOfWrapping) {
  // All nines, so adding 1 already needs one digit more than the value has.
  const Decimal big = d("999999999999999999");
  EXPECT_THROW(big + Decimal(1), store::StoreError);
  EXPECT_THROW(big * Decimal(10), store::StoreError);
}

}  // namespace
