#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include "store/tables.h"
#include "store/text.h"
#include "ui/boxes.h"
#include "ui/scripted_prompts.h"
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

// Number boxes read and refuse the same under every locale of the machine.
class UnderLocale : public ::testing::TestWithParam<QLocale::Language> {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale(GetParam())); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_P(UnderLocale, MoneyTakesElevenDigitsAndTwoDecimalsWithACommaOrAPoint) {
  ui::NumberValidator& v = *ui::moneyValidator(nullptr);
  const Case cases[] = {
      {"", true},       {"0", true},      {"12345678901", true}, {"12345678901,99", true},
      {"12.5", true},   {"12,5", true},   {"12,", true},         {"123456789012", false},
      {"1,234", false}, {"-5", false},    {"1,2,3", false},      {"12a", false},
      {" 12", false},   {"1 000", false}, {"1.2,3", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(check(v, c.text) == QValidator::Acceptable, c.accepted) << c.text;
  }
  delete &v;
}

TEST_P(UnderLocale, ABoxReadsTwelveCommaFiveAsTwelveAndAHalf) {
  EXPECT_EQ(ui::numberOf(QStringLiteral("12,5")), store::Decimal::fromUnits(125, 1));
  EXPECT_EQ(ui::numberOf(QStringLiteral("12.5")), store::Decimal::fromUnits(125, 1));
  EXPECT_EQ(ui::numberOf(QStringLiteral("1 234,50")), store::Decimal::fromUnits(123450, 2));
  EXPECT_EQ(ui::numberOf(QString()), store::Decimal());
  EXPECT_EQ(ui::numberOf(QStringLiteral("1,2,3")), std::nullopt);
  // Typed key by key into a price box.
  QLineEdit box;
  ui::makePriceBox(&box);
  QTest::keyClicks(&box, QStringLiteral("12,5"));
  EXPECT_EQ(box.text(), QStringLiteral("12,5"));
  EXPECT_EQ(ui::numberOf(box.text()), store::Decimal::fromUnits(125, 1));
  EXPECT_EQ(box.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_P(UnderLocale, NumbersShowInOneFrenchForm) {
  const struct {
    store::Decimal number;
    int decimals;
    const char* shown;
  } cases[] = {
      {store::Decimal::fromUnits(123450, 2), 2, "1 234,50"},
      {store::Decimal::fromUnits(-5, 1), 2, "-0,50"},
      {store::Decimal(0), 2, "0,00"},
      {store::Decimal(999), 2, "999,00"},
      {store::Decimal::fromUnits(123456789012, 2), 2, "1 234 567 890,12"},
      {store::Decimal(1000000), 0, "1 000 000"},
      {store::Decimal::fromUnits(5, 3), 2, "0,01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(store::numberText(c.number, c.decimals), QString::fromUtf8(c.shown)) << c.shown;
  }
  QLineEdit box;
  ui::makeMoneyBox(&box);
  ui::setNumber(&box, store::Decimal::fromUnits(123450, 2), 2);
  EXPECT_EQ(box.text(), QStringLiteral("1234,50")) << "a box holds the form the user can edit";
  ui::makeShownMoneyBox(&box);
  ui::setNumber(&box, store::Decimal::fromUnits(123450, 2), 2);
  EXPECT_EQ(box.text(), QStringLiteral("1 234,50"));
}

INSTANTIATE_TEST_SUITE_P(Locales, UnderLocale,
                         ::testing::Values(QLocale::C, QLocale::English, QLocale::French));

TEST(Masks, PricesTakeNineDigitsAndQuantitiesFour) {
  ui::NumberValidator& price = *ui::priceValidator(nullptr);
  EXPECT_EQ(check(price, "123456789,99"), QValidator::Acceptable);
  EXPECT_EQ(check(price, "1234567890"), QValidator::Invalid);
  delete &price;
  ui::NumberValidator& v = *ui::quantityValidator(nullptr);
  const Case cases[] = {{"9999", true}, {"0", true},    {"10000", false},
                        {"1.5", false}, {"1,5", false}, {"-1", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(check(v, c.text) == QValidator::Acceptable, c.accepted) << c.text;
  }
  delete &v;
}

// A box takes what its field holds: a price its 9 whole digits, a total its 11.
TEST(Masks, ABoxBoundToAFieldTakesTheFieldsDigitsOrWidth) {
  const struct {
    void (*make)(QLineEdit*);
    const char* fits;
    const char* tooLong;
  } cases[] = {
      {[](QLineEdit* b) { ui::makeFieldBox<store::detacht>(b, "pu"); }, "123456789,99",
       "1234567890"},
      {[](QLineEdit* b) { ui::makeFieldBox<store::acht>(b, "mont_acht"); }, "12345678901,99",
       "123456789012"},
      {[](QLineEdit* b) { ui::makeFieldBox<store::detacht>(b, "rem"); }, "99,99", "100"},
      {[](QLineEdit* b) { ui::makeFieldBox<store::pce>(b, "cd_pce"); }, "12345678901234567890",
       "123456789012345678901"},
  };
  for (const auto& c : cases) {
    QLineEdit box;
    c.make(&box);
    int pos = 0;
    QString fits = QString::fromLatin1(c.fits);
    QString tooLong = QString::fromLatin1(c.tooLong);
    EXPECT_EQ(box.validator()->validate(fits, pos), QValidator::Acceptable) << c.fits;
    EXPECT_EQ(box.validator()->validate(tooLong, pos), QValidator::Invalid) << c.tooLong;
  }
}

TEST(Masks, ATextBeyondItsFieldIsRefusedWithAMessageNeverCut) {
  ui::ScriptedPrompts prompts;
  ui::setPrompts(&prompts);
  QLineEdit box;
  ui::makeTextBox(&box, 20);
  box.setText(QStringLiteral("ABC"));
  box.selectAll();
  box.insert(QStringLiteral("1234567890123456789012345"));  // as a paste does
  EXPECT_EQ(box.text(), QStringLiteral("ABC")) << "the box keeps what it held";
  QCoreApplication::processEvents();
  ASSERT_EQ(prompts.shown().size(), 1u);
  EXPECT_EQ(prompts.shown()[0].text, ui::tooLongMessage(25, 20));
  // Up to the width is taken whole.
  box.selectAll();
  box.insert(QStringLiteral("12345678901234567890"));
  EXPECT_EQ(box.text(), QStringLiteral("12345678901234567890"));
  QTest::keyClick(&box, Qt::Key_X);
  EXPECT_EQ(box.text(), QStringLiteral("12345678901234567890"));
  QCoreApplication::processEvents();
  EXPECT_EQ(prompts.shown().size(), 2u);
  ui::setPrompts(nullptr);
}

}  // namespace
