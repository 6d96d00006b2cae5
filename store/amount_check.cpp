/*
 * Tests an amount against a number field's sign, decimals and width, returning the first refusal
 * or nothing.
 */
#include "store/amount_check.h"

namespace store {

Verdict checkAmount(const Decimal& amount, const FieldDef& field, const QString& notPositive) {
  if (!notPositive.isEmpty() && amount <= 0) return warning(notPositive);
  if (amount.rounded(field.decimals) != amount) {
    if (field.decimals == 0) {
      return warning(QStringLiteral("Montant non valide : nombre entier attendu."));
    }
    return warning(QStringLiteral("Montant non valide : %1 chiffres après la virgule au plus.")
                       .arg(field.decimals));
  }
  // The text includes the decimal point: in a field of width 14 with 2 decimals, 12 whole digits
  // make 15 characters and are refused.
  if (amount.toString(field.decimals).size() > field.width) {
    const int point = field.decimals > 0 ? 1 : 0;
    return warning(QStringLiteral("Montant non valide : %1 chiffres avant la virgule au plus.")
                       .arg(field.width - field.decimals - point));
  }
  return std::nullopt;
}

}  // namespace store
