#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/refusal.h"

// Changing a stored purchase after the fact: parts given back to the supplier, parts added,
// the difference settled in cash or on the supplier's credit. The one function that writes it.
namespace purchasing {

inline const QString kNoPurchaseToChange =
    QStringLiteral("     Facture inexistante ou anuulée    ");
inline const QString kLineMoved = QStringLiteral("Piéce mouventée après l'achat");
inline const QString kBadQuantity = QStringLiteral("Quantité non valide");
inline const QString kNoCredit = QStringLiteral("Aucun crédit avec ce fournisseur ");
inline const QString kAttention = QStringLiteral("Attention");
inline const QString kSettlementLink = QStringLiteral("Régularisation de la facture N°: ");
inline const QString kReturnAudit = QStringLiteral("Modification facture d'achat N° :");

// A part given back or added, at a gross price and discount. Given back, it names the purchase
// lines of that (code, gross price, discount).
struct ReturnLine {
  QString code;  // as `pce` (or the purchase's line) holds it
  qint64 quantity = 0;
  store::Decimal grossPrice;
  store::Decimal discount;
};

struct ReturnEntry {
  qint64 number = 0;  // the purchase
  std::vector<ReturnLine> givenBack;
  std::vector<ReturnLine> added;
  // The difference is settled wholly in cash on an account (any kind), or wholly on the
  // purchase supplier's credit.
  bool onCredit = false;
  store::Decimal cash;  // equal to the absolute difference when settled in cash
  QString accountName;
};

// The value of a list: the sum of its rows' shown line values.
store::Decimal listValue(const std::vector<ReturnLine>& rows);
// The purchase's new total less its total now: value added − value given back.
store::Decimal difference(const ReturnEntry& entry);

// The rows given back so far (with the one being entered) against the purchase as it is now:
// kBadQuantity when the rows of one line (code, gross price, discount) pass what the purchase's
// lines of that key hold; kLineMoved when a row's lot (by lot identity) is gone or the rows
// taken from it pass what it holds. A line picked for giving back is tested at its whole
// quantity. Nothing when the list can be given back.
store::Verdict givenBackRefusal(store::Database& db, qint64 number,
                                const std::vector<ReturnLine>& list);

// Checks the whole entry against the tables as they are now, then writes inside one
// Database::write: `mont_acht` the new total; each row given back off the purchase's lines
// of its (code, gross price, discount), in table order and none below 0, and off its lot; each
// added row as a new `detacht` line and a lot receipt without gross price; the cash settlement
// as a `reg` "ENTREE" (purchase shrinking) or "SORTIE" (growing) when the cash is above 0, or
// the credit settlement as a `crdfrn` "PAYEE" (shrinking) or "CREDIT" (growing) of the absolute
// difference; then the audit row. Refused, nothing written: the purchase cancelled or gone,
// more given back than its lines or lots hold, an added row outside 1..9999 or without a
// price, a cash amount other than the difference, an account gone or without the funds for a
// growing purchase, a credit that does not cover a shrinking one.
store::Verdict storePurchaseReturn(store::Database& db, const ReturnEntry& entry);

}  // namespace purchasing
