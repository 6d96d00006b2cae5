/*
 * Checks the number and text boxes at three levels: what a validator accepts, how numbers are read
 * and shown, and what a box does with a refused key or paste. The number tests run under several
 * default locales, because the result must not depend on the machine. The refusal tests catch
 * messages with ScriptedPrompts, installed globally before the box is used and removed before the
 * object dies. Expected values are exact, down to spaces and commas.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include "store/tables.h"
#include "store/text.h"
#include "tests/support/widget_driver.h"
#include "ui/boxes.h"
#include "ui/scripted_prompts.h"
#include "ui/validators.h"

namespace {

struct Case {
  const char* text;
  // True only for Acceptable; an Intermediate state counts as not accepted.
  bool accepted;
};

// validate() takes the text and cursor by reference and may change them, so it works on local
// copies that are then dropped.
QValidator::State check(QValidator& v, const char* text) {
  QString s = QString::fromUtf8(text);
  int pos = 0;
  return v.validate(s, pos);
}

// Number boxes read and refuse the same under every locale of the machine.
class UnderLocale : public ::testing::TestWithParam<QLocale::Language> {
 protected:
  // The default locale belongs to the whole process, so TearDown puts the system's back for the
  // tests that follow.
  void SetUp() override { QLocale::setDefault(QLocale(GetParam())); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_P(UnderLocale, MoneyTakesElevenDigitsAndTwoDecimalsWithACommaOrAPoint) {
  // Created without a parent, so the test owns it and deletes it at the end. The checks in between
  // are EXPECT, which lets the run reach that delete.
  ui::NumberValidator& v = *ui::moneyValidator(nullptr);
  // A comma is always the decimal mark: "1,234" is refused for its three decimals and never taken
  // as a thousand. Grouping spaces are refused as typed text, although numberOf can read them.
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
  // fromUnits(125, 1) is 125 with one decimal, that is 12.5.
  EXPECT_EQ(ui::numberOf(QStringLiteral("12,5")), store::Decimal::fromUnits(125, 1));
  EXPECT_EQ(ui::numberOf(QStringLiteral("12.5")), store::Decimal::fromUnits(125, 1));
  EXPECT_EQ(ui::numberOf(QStringLiteral("1 234,50")), store::Decimal::fromUnits(123450, 2));
  // An empty box reads as zero, whereas a text that is no number gives no value at all, so callers
  // can tell the two apart.
  EXPECT_EQ(ui::numberOf(QString()), store::Decimal());
  EXPECT_EQ(ui::numberOf(QStringLiteral("1,2,3")), std::nullopt);
  // Typed key by key into a price box.
  QLineEdit box;
  ui::makePriceBox(&box);
  testing_support::showActive(&box);
  box.setFocus();
  QTest::keyClicks(&box, QStringLiteral("12,5"));
  EXPECT_EQ(box.text(), QStringLiteral("12,5"));
  EXPECT_EQ(ui::numberOf(box.text()), store::Decimal::fromUnits(125, 1));
  // alignment() also carries the vertical flags; the mask keeps the horizontal part for the
  // comparison.
  EXPECT_EQ(box.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_P(UnderLocale, NumbersShowInOneFrenchForm) {
  // The number of decimals is fixed by the caller: -0.5 is padded to "-0,50", and 0.005 is rounded
  // up to "0,01". Thousands are set apart by a space, whatever the default locale.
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
  testing_support::showActive(&box);
  // With the focus in the box, setNumber writes the plain form without grouping, as the user may
  // be about to edit it.
  box.setFocus();
  ui::setNumber(&box, store::Decimal::fromUnits(123450, 2), 2);
  EXPECT_EQ(box.text(), QStringLiteral("1234,50")) << "a box holds the form the user can edit";
  // The same box, still focused, now shows the grouped form: a box made for showing does not
  // switch to the plain one.
  ui::makeShownMoneyBox(&box);
  ui::setNumber(&box, store::Decimal::fromUnits(123450, 2), 2);
  EXPECT_EQ(box.text(), QStringLiteral("1 234,50"));
}

// C and English write decimals with a point and French with a comma, so both marks are tried as
// the locale's own.
INSTANTIATE_TEST_SUITE_P(Locales, UnderLocale,
                         ::testing::Values(QLocale::C, QLocale::English, QLocale::French));

TEST(Masks, PricesTakeNineDigitsAndQuantitiesFour) {
  ui::NumberValidator& price = *ui::priceValidator(nullptr);
  EXPECT_EQ(check(price, "123456789,99"), QValidator::Acceptable);
  // Invalid rather than Intermediate matters: QLineEdit refuses a key only when its validator says
  // Invalid.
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
  // Each box takes its limits from the named field of the store type. `rem` holds two whole
  // digits, so "99,99" fits and "100" does not; `cd_pce` is text and holds 20 characters, not 21.
  // The lambdas capture nothing, which lets them convert to plain function pointers.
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
    // Text boxes need a validator too. A maximum length set on the QLineEdit would cut a long text
    // instead of refusing it.
    EXPECT_EQ(box.validator()->validate(fits, pos), QValidator::Acceptable) << c.fits;
    EXPECT_EQ(box.validator()->validate(tooLong, pos), QValidator::Invalid) << c.tooLong;
  }
}

// An amount shows in the French form once its box is left, typed or put there by the program,
// and is typed plainly again in the box.
TEST(Masks, AnAmountShowsInTheFrenchFormOnceItsBoxIsLeft) {
  QWidget window;
  auto* amount = new QLineEdit(&window);
  auto* next = new QLineEdit(&window);
  amount->setGeometry(0, 0, 100, 20);
  next->setGeometry(0, 30, 100, 20);
  ui::makeMoneyBox(amount);
  testing_support::showActive(&window);
  amount->setFocus();
  // The leading zero is typed on purpose: it is gone once the box is left and the amount is
  // rewritten.
  QTest::keyClicks(amount, QStringLiteral("03000"));
  next->setFocus();
  EXPECT_EQ(amount->text(), QStringLiteral("3 000,00"));
  EXPECT_EQ(ui::numberOf(amount->text()), store::Decimal(3000));
  amount->setFocus();
  // Coming back removes the grouping space but keeps the two decimals.
  EXPECT_EQ(amount->text(), QStringLiteral("3000,00"));
  next->setFocus();
  // The box is not focused, so a text set by the program is rewritten at once, its point becoming
  // a comma.
  amount->setText(QStringLiteral("0.00"));  // a computed amount
  EXPECT_EQ(amount->text(), QStringLiteral("0,00"));
  // 1234567 with one decimal is 123456.7, shown with two decimals as 123 456,70.
  ui::setNumber(amount, store::Decimal::fromUnits(1234567, 1), 2);
  EXPECT_EQ(amount->text(), QStringLiteral("123 456,70"));
  amount->clear();
  EXPECT_EQ(amount->text(), QString()) << "an empty box stays empty";
}

TEST(Masks, ATextBeyondItsFieldIsRefusedWithOneNoticeNeverCut) {
  ui::ScriptedPrompts prompts;
  ui::setPrompts(&prompts);
  QLineEdit box;
  ui::makeTextBox(&box, 20);
  testing_support::showActive(&box);
  box.setFocus();
  box.setText(QStringLiteral("ABC"));
  box.selectAll();
  // 25 characters into a box of 20: the insert is undone as a whole, which also brings back the
  // selected "ABC" it was replacing.
  box.insert(QStringLiteral("1234567890123456789012345"));  // as a paste does
  EXPECT_EQ(box.text(), QStringLiteral("ABC")) << "the box keeps what it held";
  ASSERT_EQ(prompts.shown().size(), 1u);
  EXPECT_EQ(prompts.shown()[0].kind, ui::ScriptedPrompts::Kind::BoxNotice);
  EXPECT_EQ(prompts.shown()[0].text, ui::tooLongMessage(20));
  // Up to the width is taken whole.
  box.selectAll();
  // Exactly 20 characters, replacing the selection.
  box.insert(QStringLiteral("12345678901234567890"));
  EXPECT_EQ(box.text(), QStringLiteral("12345678901234567890"));
  // The rest of the code typed on is refused without a notice for each key.
  QTest::keyClicks(&box, QStringLiteral("XYZ"));
  EXPECT_EQ(box.text(), QStringLiteral("12345678901234567890"));
  // Still the single notice of the paste: the three refused keys added none.
  EXPECT_EQ(prompts.shown().size(), 1u);
  ui::setPrompts(nullptr);
}

// Each kind of box refuses what would change its value into another, keeps what it held and
// says it once, with what it accepts.
struct Refused {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* kind;
  std::function<void(QLineEdit*)> make;
  // Must be a text the box accepts, since it is put in before the refused input and expected back
  // unchanged.
  const char* held;
  const char* keys;  // typed key by key
  const char* pasted;
  const char* notice;
};

class RefusedKeys : public ::testing::TestWithParam<Refused> {
 protected:
  void SetUp() override { ui::setPrompts(&prompts); }
  // Runs before the fixture's members are destroyed, so the global pointer never outlives
  // `prompts`.
  void TearDown() override { ui::setPrompts(nullptr); }
  void expectOneNotice() {
    ASSERT_EQ(prompts.shown().size(), 1u) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(prompts.shown()[0].kind, ui::ScriptedPrompts::Kind::BoxNotice);
    EXPECT_EQ(prompts.shown()[0].text.toStdString(), std::string(GetParam().notice));
    // The title comes from the object name that each test gives its box.
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("case"));
  }
  ui::ScriptedPrompts prompts;
};

// Types the text key by key, whatever its characters (a keyboard of another script).
void typeKeys(QLineEdit* box, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A character outside the basic plane takes two UTF-16 units. Both go in one key event, since
    // half a pair is not a character; the index then skips the second unit.
    const qsizetype n = text.at(i).isHighSurrogate() ? 2 : 1;
    // The key code is 0 because the line edit inserts the event's text, which can be in any
    // script.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(i, n));
    QApplication::sendEvent(box, &press);
    i += n - 1;
  }
}

TEST_P(RefusedKeys, TypedTheValueStaysAndOneNoticeSaysWhatTheBoxTakes) {
  QLineEdit box;
  box.setObjectName(QStringLiteral("case"));
  GetParam().make(&box);
  testing_support::showActive(&box);
  box.setFocus();  // the user types in the box
  // Set after the focus for a reason: an unfocused money box would rewrite 10000000000 as 10 000
  // 000 000,00, and the held text would no longer match.
  box.setText(QString::fromUtf8(GetParam().held));
  // Puts the cursor at the end with nothing selected, so the keys are added to the held value:
  // "12,34" and "5" would make a third decimal.
  box.end(false);
  typeKeys(&box, QString::fromUtf8(GetParam().keys));
  EXPECT_EQ(box.text().toStdString(), std::string(GetParam().held));
  // One notice is expected even when several keys are refused, such as the ten digits typed into
  // the full text box.
  expectOneNotice();
}

TEST_P(RefusedKeys, PastedTheWholeTextIsRefused) {
  QLineEdit box;
  box.setObjectName(QStringLiteral("case"));
  GetParam().make(&box);
  testing_support::showActive(&box);
  box.setFocus();  // the user types in the box
  box.setText(QString::fromUtf8(GetParam().held));
  box.end(false);
  // Nothing of the pasted text may stay: "N°✓" leaves "CH" as it was, although only the last
  // character is refused.
  box.insert(QString::fromUtf8(GetParam().pasted));
  EXPECT_EQ(box.text().toStdString(), std::string(GetParam().held));
  expectOneNotice();
}

// The cases aim at input that would turn into another number if the refused character were just
// dropped: "-1" would become 1, and ".5" after "1" would become 15. MoneyPasted checks that
// "12.345" is not shortened to 12.34. The last two name the refused character in the notice, once
// even when two are typed.
INSTANTIATE_TEST_SUITE_P(
    Boxes, RefusedKeys,
    ::testing::Values(
        Refused{"MoneyDigits", ui::makeMoneyBox, "10000000000", "0", "0",
                "11 chiffres et 2 décimales au plus"},
        Refused{"MoneyDecimals", ui::makeMoneyBox, "12,34", "5", "5",
                "11 chiffres et 2 décimales au plus"},
        Refused{"MoneyPasted", ui::makeMoneyBox, "", "-", "12.345",
                "11 chiffres et 2 décimales au plus"},
        Refused{"Quantity", [](QLineEdit* b) { b->setValidator(ui::quantityValidator(b)); }, "",
                "-", "-1", "4 chiffres au plus, sans signe ni décimale"},
        Refused{"Discount", [](QLineEdit* b) { b->setValidator(new ui::NumberValidator(2, 2, b)); },
                "15", "0", "0", "2 chiffres et 2 décimales au plus"},
        Refused{"Period", [](QLineEdit* b) { b->setValidator(ui::quantityValidator(b, 3)); }, "1",
                ".", ".5", "3 chiffres au plus, sans signe ni décimale"},
        Refused{"TextAtItsWidth", [](QLineEdit* b) { ui::makeTextBox(b, 20); },
                "12345678901234567890", "1234567890", "123456789012345678901234567890",
                "20 caractères au plus"},
        Refused{"OutsideTheCodePage", [](QLineEdit* b) { ui::makeTextBox(b, 20); }, "CH", "✓✓",
                "N°✓", "caractère non accepté : ✓"},
        Refused{"Ideogram", [](QLineEdit* b) { ui::makeTextBox(b, 20); }, "", "中", "中文",
                "caractère non accepté : 中"}),
    [](const ::testing::TestParamInfo<Refused>& box) { return std::string(box.param.kind); });

}  // namespace
