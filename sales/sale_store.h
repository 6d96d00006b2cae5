#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "documents/document_lines.h"
#include "documents/payment.h"
#include "store/database.h"
#include "store/decimal.h"
#include "store/payment_posting.h"
#include "store/refusal.h"
#include "store/tables.h"

// Storing a sale: the direct sale's storing function, and writeSale, the one function that
// writes a sale's rows, which the sales made from vouchers call too.
namespace sales {

inline const QString kWarning = store::kWarningTitle;
using documents::kBadAmount;
using documents::kBadDate;
inline const QString kNoStock = QStringLiteral("Quantité indisponible au dépôt de vente");
inline const QString kNoCashAccount = QStringLiteral("Aucun compte numéraire");

using documents::kMaxLineQuantity;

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
  // Its total as shown: line values plus fees. The advance is the cash, on a "NUMERAIRE"
  // account; the cheque's debit date its planned cashing date, after today; the rest
  // (store::restOf) is owed on credit. No bank account: a client cheque has none.
  store::Payment payment;
  std::optional<Representative> representative;
};

// The sum of the lines' shown values (each rounded to 2 decimals).
store::Decimal saleLinesTotal(const std::vector<SaleLine>& lines);

struct SaleOutcome {
  std::optional<store::Refusal> refusal;  // set when nothing was written
  qint64 number = 0;                      // the sale number when stored
  store::vnt header;                      // the stored sale row
};

// The checks of a payment that need no table: no negative part, advance + cheque not above
// the total (kBadAmount), a cheque dated after today (kBadDate).
std::optional<store::Refusal> salePaymentTest(const store::Payment& payment);

// The client a sale goes to: the first `cln` row whose name, trimmed, equals `name` trimmed
// (case counts); blank for a blank name or when no client bears it.
QString saleClientId(const store::Table<store::cln>& clients, const QString& name);

// The account of a sale's cash, found by name inside the storing function's write: 0 when the
// advance is 0. Refused: a cheque or a rest without a client (`clientId` blank), cash without
// a "NUMERAIRE" account of that name (kNoCashAccount).
struct SaleMoney {
  std::optional<store::Refusal> refusal;
  qint64 cashAccount = 0;
};
SaleMoney saleMoneyTest(store::Database& db, const QString& clientId,
                        const store::Payment& payment);

// A representative's commission on a sale: his identity-card number and rate in percent.
struct Commission {
  QString cin_rpr;
  store::Decimal rate;
};

// A sale as its storing function checked it, every name found again in the tables.
struct SaleRows {
  QString clientId;  // blank: no client
  qint64 depot = 0;  // the depot the stock left; 0 for a sale made from vouchers
  store::Decimal fees;
  store::Payment payment;            // its total: line values plus fees
  qint64 cashAccount = 0;            // the advance's account (saleMoneyTest)
  std::vector<store::detvnt> lines;  // in line order; `num_vnt` is set on writing
  std::optional<Commission> commission;
  // The cash-book label for sale number n; none: "Avance sur la facture N°: " + n.
  std::function<QString(qint64 n)> cashLabel;
};

// The one writer of a sale's rows, run inside the storing function's Database::write once
// every check has passed: the `vnt` row (numbered nextSaleNumber, today), the commission in
// `payrpr` ("ENTREE", even of 0) when there is one, each line's `detvnt` row, the payment
// (store::postPayment, money in), and last the audit row kSaleAudit + n. Returns the `vnt` row.
store::vnt writeSale(store::Database& db, const SaleRows& sale);

// Checks the whole entry against the tables as they are now, then writes inside one
// Database::write: the `vnt` row (numbered nextSaleNumber), the representative's commission
// in `payrpr` ("ENTREE", even of 0), each line's `detvnt` row with the part's stored code, the
// stock take-out of every line from the depot, the cash as a cash-book "ENTREE", the cheque in
// `chcln` (pending) and the rest as a "CREDIT" in `crdcln`, each only when above 0, and last
// the audit row "Facture de vente N° :" + n (writeSale).
// Refused, with the message to show and nothing written: no line, a line outside its bounds or
// of a part gone, a total that is not lines + fees, a negative amount, cash + cheque above
// the total, a walk-in client not paying all in cash, cash without a cash account,
// a cheque not dated after today, a cheque or rest without a registered client, a registered
// client, depot or representative gone since it was chosen, lines the depot's lots no longer
// cover. Throws StoreError when a table cannot be written (nothing then stays written).
SaleOutcome storeSale(store::Database& db, const SaleEntry& entry);

}  // namespace sales
