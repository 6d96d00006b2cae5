/*
 * Checks on a signed difference: its sign and the document's direction tell who pays, its absolute
 * value how much, and an empty verdict means no objection.
 */
#include "documents/difference_settlement.h"

#include "documents/payment.h"
#include "store/cash_book.h"

namespace documents {

store::Decimal owedOf(const store::Decimal& difference) {
  return difference < 0 ? -difference : difference;
}

// Out with 30 or In with -30 makes the shop pay; a difference of 0 gives false for both
// directions.
bool shopPays(store::MoneyDirection document, const store::Decimal& difference) {
  return document == store::MoneyDirection::Out ? difference > 0 : difference < 0;
}

store::Verdict cashAmountRefusal(const store::Decimal& difference, const store::Decimal& cash) {
  if (cash != owedOf(difference)) return store::warning(kBadAmount);
  return std::nullopt;
}

store::Verdict cashFundsRefusal(const store::Table<store::reg>& cashBook, qint64 account,
                                store::MoneyDirection document, const store::Decimal& difference,
                                const store::Decimal& cash) {
  if (!shopPays(document, difference)) return std::nullopt;
  return store::checkFunds(cashBook, account, cash, store::FundsMessage::Account);
}

store::Verdict creditRefusal(const store::Decimal& difference, const store::Decimal& creditLeft,
                             const store::Refusal& noCredit) {
  // A difference of -50 needs at least 50 left: 40 is refused, 50 passes. A growing document is
  // not checked here.
  if (difference < 0 && creditLeft < owedOf(difference)) return noCredit;
  return std::nullopt;
}

}  // namespace documents
