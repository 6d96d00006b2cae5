#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/refusal.h"
#include "store/tables.h"

// Storing a sale: the one function that writes a sale's rows.
namespace sales {

inline const QString kWarning = store::kWarningTitle;
inline const QString kBadAmount = QStringLiteral("    Montant non valide   ");
inline const QString kBadDate = QStringLiteral("  Date non valide    ");
inline const QString kNoStock = QStringLiteral("Quantité indisponible au dépôt de vente");
inline const QString kNoCashAccount = QStringLiteral("Aucun compte numéraire");

// A line holds at most this quantity (the width of `detvnt.qte`).
inline constexpr qint64 kMaxLineQuantity = 9999;

// The bounds every sale and voucher line keeps: a quantity of 1 to 9999 and a discount of 0 to
// 99.99 %. Nothing when the line keeps them, else the refusal to show.
std::optional<store::Refusal> lineBoundsTest(qint64 quantity, const store::Decimal& discount);

struct SaleLine {
  QString code;  // as typed; stored as `pce` holds it
  qint64 quantity = 0;
  store::Decimal price;     // unit sale price
  store::Decimal discount;  // percent, 0 to 99.99
  QString orderNumber;      // `bc`: the client's order number, on invoices made from vouchers
};

// The representative of a sale made through one, and his commission rate in percent.
struct Representative {
  QString name;  // the first representative of this family name gets the commission
  store::Decimal rate;
};

// What a sale window gathered, as shown when "Valider" is pressed.
struct SaleEntry {
  QString clientType;  // "OFFICIEL" (registered client) or "NORMAL" (typed name, cash only)
  // The registered client's name as chosen, or the typed name: the sale goes to the first
  // client of that name, to none when no client bears it.
  QString clientName;
  // The depot the stock leaves; empty on a sale made from vouchers, whose stock left already.
  QString depotName;
  std::vector<SaleLine> lines;
  store::Decimal fees;
  store::Decimal total;  // as shown: line values plus fees
  store::Decimal cash;
  QString cashAccount;  // name of a "NUMERAIRE" account; needed when the cash is above 0
  store::Decimal cheque;
  QString chequeNumber;  // as typed, may be empty
  QDate debitDate;       // the cheque's planned cashing date, after today
  store::Decimal rest;   // as shown: owed on credit
  std::optional<Representative> representative;
};

// The sum of the lines' shown values (each rounded to 2 decimals).
store::Decimal saleLinesTotal(const std::vector<SaleLine>& lines);

struct SaleOutcome {
  std::optional<store::Refusal> refusal;  // set when nothing was written
  qint64 number = 0;                      // the sale number when stored
  store::vnt header;                      // the stored sale row
};

// Checks the whole entry against the tables as they are now, then writes inside one
// Database::write: the `vnt` row (numbered nextSaleNumber), the representative's commission
// in `payrpr` ("ENTREE", even of 0), each line's `detvnt` row with the part's stored code, the
// stock take-out of every line from the depot, the cash as a cash-book "ENTREE", the cheque in
// `chcln` (pending) and the rest as a "CREDIT" in `crdcln`, each only when above 0, and last
// the audit row "Facture de vente N° :" + n.
// Refused, with the message to show and nothing written: no line, a line outside its bounds or
// of a part gone, a total that is not lines + fees, a negative amount, cash + cheque + rest
// that is not the total, a walk-in client not paying all in cash, cash without a cash account,
// a cheque not dated after today, a cheque or rest without a registered client, a registered
// client, depot or representative gone since it was chosen, lines the depot's lots no longer
// cover. Throws StoreError when a table cannot be written (nothing then stays written).
SaleOutcome storeSale(store::Database& db, const SaleEntry& entry);

}  // namespace sales
