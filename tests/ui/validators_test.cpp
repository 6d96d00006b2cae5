#include <gtest/gtest.h>

#include <QLocale>

#include "ui/validators.h"

namespace {

struct Case {
  const char* text;
  bool accepted;
};

QValidator::State check(QValidator& v, const char* text) {
  QString s = QString::fromUtf8(text);
  int pos = 0;
  return v.validate(s, pos);
}

TEST(Masks, MoneyTakesElevenDigitsAndTwoDecimals) {
  ui::NumberValidator& v = *ui::moneyValidator(nullptr);
  v.setLocale(QLocale(QLocale::French, QLocale::France));
  const Case cases[] = {
      {"", true},       {"0", true},      {"12345678901", true},   {"12345678901,99", true},
      {"12.5", true},   {"12,", true},    {"123456789012", false}, {"1,234", false},
      {"-5", false},    {"1,2,3", false}, {"12a", false},          {" 12", false},
      {"1 000", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(check(v, c.text) == QValidator::Acceptable, c.accepted) << c.text;
  }
  delete &v;
}

TEST(Masks, QuantityTakesFourDigitsWithoutDecimals) {
  ui::NumberValidator& v = *ui::quantityValidator(nullptr);
  const Case cases[] = {{"9999", true}, {"0", true},    {"10000", false},
                        {"1.5", false}, {"1,5", false}, {"-1", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(check(v, c.text) == QValidator::Acceptable, c.accepted) << c.text;
  }
  delete &v;
}

TEST(Masks, ValueOfABoxReadsEitherDecimalPoint) {
  const QLocale french(QLocale::French, QLocale::France);
  EXPECT_EQ(ui::numberOf(QStringLiteral("12,50"), french), store::Decimal::fromUnits(1250, 2));
  EXPECT_EQ(ui::numberOf(QStringLiteral("12.5"), french), store::Decimal::fromUnits(125, 1));
  EXPECT_EQ(ui::numberOf(QString(), french), store::Decimal());
  EXPECT_EQ(ui::numberOf(QStringLiteral("1,2,3"), french), std::nullopt);
}

}  // namespace
