#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "documents/document_lines.h"
#include "documents/payment.h"
#include "store/cash_book.h"
#include "store/database.h"
#include "store/decimal.h"
#include "store/refusal.h"

// Storing a purchase: the one function that writes a purchase's rows.
namespace purchasing {

// The audit text of a stored purchase, followed by its number.
inline const QString kPurchaseAudit = QStringLiteral("Facture d'achat N°: ");

inline const QString kWarning = store::kWarningTitle;
using documents::kBadAmount;
using documents::kBadDate;
inline const QString kBadDiscount = QStringLiteral("Remise non valide");

using documents::kMaxLineQuantity;

struct PurchaseLine {
  QString code;  // as `pce` holds it
  qint64 quantity = 0;
  store::Decimal grossPrice;
  store::Decimal discount;  // percent, 0 to 99.99
};

using documents::Payment;

// What the purchase window gathered, as shown when "Valider" is pressed.
struct PurchaseEntry {
  bool deliveryNote = false;  // "B.L": `bl` 1
  // The supplier row chosen in the list: its identifier and name as the row held them.
  QString supplierId;
  QString supplierName;
  QString depotName;  // the first depot of that name receives the stock
  qint64 documentNumber = 0;
  QDate documentDate;
  QString picture;  // full path, empty when none
  std::vector<PurchaseLine> lines;
  store::Decimal fees;
  Payment payment;  // its total is the total shown: line values plus fees
};

// The sum of the lines' shown values (shownLineValue).
store::Decimal linesTotal(const std::vector<PurchaseLine>& lines);

struct PurchaseOutcome {
  store::Verdict refusal;  // set when nothing was written
  qint64 number = 0;       // the purchase number when stored
};

// Checks the whole entry against the tables as they are now, then writes, inside one
// Database::write: the `acht` row, each line's `detacht` row and lot receipt (net price
// gross − gross × discount / 100, `pv` the gross price), the advance as a cash-book "SORTIE",
// the cheque in `chfrn` (pending), the rest (total − advance − cheque) as a "CREDIT" in
// `crdfrn`, each only when above 0 (store::postPayment), and last the audit row. Refused, with the
// message to show: no line, a line outside its bounds, a total that is not lines + fees, a negative
// amount, advance + cheque above the total, an advance above the cash account's balance, a cheque
// without a debit date after today or without a bank account, a supplier or depot that no
// longer exists, the placeholder supplier. Throws StoreError when a table cannot be written
// (nothing then stays written).
PurchaseOutcome storePurchase(store::Database& db, const PurchaseEntry& entry);

}  // namespace purchasing
