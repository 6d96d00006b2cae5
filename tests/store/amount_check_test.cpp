/*
 * Runs store::checkAmount over a table of amounts and compares the refusal, if any, with the
 * expected text. The limits come from the field's width and decimals, and a sign check is added
 * when the caller supplies a message for it.
 */
#include "store/amount_check.h"

#include <gtest/gtest.h>

namespace {

using store::Decimal;
using store::FieldDef;
using store::FieldKind;

TEST(AmountCheck, RefusesWhatTheFieldWouldRoundOrCouldNotHold) {
  // The width includes the decimal point: 14 wide with 2 decimals leaves 14 - 2 - 1 = 11 digits in
  // front, and 5 with 2 leaves 2. A field without decimals has no point, so all 10 places are
  // digits. A minus sign takes a place too, hence -99999999999.99 is refused.
  const FieldDef money{"mont", FieldKind::Number, 14, 2};
  const FieldDef percent{"rem", FieldKind::Number, 5, 2};
  const FieldDef whole{"qte", FieldKind::Number, 10, 0};
  struct Case {
    const char* amount;
    const FieldDef& field;
    const char* notPositive;
    const char* refusal;  // empty: accepted
  };
  const char* twoDecimals = "Montant non valide : 2 chiffres après la virgule au plus.";
  const Case cases[] = {
      {"99999999999.99", money, "", ""},
      {"12.340", money, "", ""},  // the same value as 12.34
      {"12.345", money, "", twoDecimals},
      {"100000000000", money, "", "Montant non valide : 11 chiffres avant la virgule au plus."},
      {"-99999999999.99", money, "", "Montant non valide : 11 chiffres avant la virgule au plus."},
      {"0", money, "", ""},  // the sign is the caller's unless it says otherwise
      {"0", money, "Montant nul", "Montant nul"},
      {"-0.01", money, "Montant nul", "Montant nul"},
      {"99.99", percent, "", ""},
      {"100", percent, "", "Montant non valide : 2 chiffres avant la virgule au plus."},
      {"9999999999", whole, "", ""},
      {"1.5", whole, "", "Montant non valide : nombre entier attendu."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const auto refused = store::checkAmount(*Decimal::parse(QString::fromLatin1(c.amount)), c.field,
                                            QString::fromUtf8(c.notPositive));
    if (*c.refusal == '\0') {
      EXPECT_FALSE(refused.has_value()) << refused->text.toStdString();
    } else {
      ASSERT_TRUE(refused.has_value());
      EXPECT_EQ(refused->title, store::kWarningTitle);
      EXPECT_EQ(refused->text, QString::fromUtf8(c.refusal));
    }
  }
}

}  // namespace
