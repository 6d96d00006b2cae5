#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/refusal.h"
#include "store/table.h"
#include "store/tables.h"

// Storing a voucher: parts handed over from a depot before their money is settled. One store
// for the four kinds; the seller's windows sell from the seller's depot.
namespace sales {

enum class VoucherKind : qint64 { Client = 1, Counter = 2, Truck = 3, Representative = 4 };

// Whether the voucher is of that kind (`tpe_cln`).
inline bool isKind(const store::bon& voucher, VoucherKind kind) {
  return voucher.tpe_cln == static_cast<qint64>(kind);
}

// The audit text of a stored voucher, followed by its number.
inline const QString kVoucherAudit = QStringLiteral("Bon de vente N° :");

// The next voucher number: the highest `num_bon` + 1 (1 on an empty table), one sequence for
// the four kinds. Read it inside Database::write(...).
qint64 nextVoucherNumber(const store::Table<store::bon>& vouchers);

// The seller's depot: `id_dpt` of the first account whose login and role equal the current
// user's (trailing blanks ignored, case counting); 0 when none.
qint64 sellerDepot(const store::Table<store::usr>& accounts, const QString& ruser,
                   const QString& rlogin);
// The current user's seller's depot, read in `usr` now.
qint64 sellerDepot(store::Database& db);

// The unit price of the part on the client's earlier vouchers: the highest-numbered voucher
// of the client holding the part, its last such line. 0 for a blank client or none.
store::Decimal earlierVoucherPrice(const store::Table<store::bon>& vouchers,
                                   const store::Table<store::detbon>& lines, const QString& code,
                                   const QString& clientId);

// The unit price of the part on earlier vouchers without a client (counter, truck and
// representative vouchers): the highest-numbered such voucher holding the part, its last such
// line. 0 when none.
store::Decimal earlierUnnamedVoucherPrice(const store::Table<store::bon>& vouchers,
                                          const store::Table<store::detbon>& lines,
                                          const QString& code);

// A truck is a depot of kind "MOBILE" (trailing blanks ignored).
inline const QString kTruckKind = QStringLiteral("MOBILE");
bool isTruck(const store::dpt& depot);
// The refusals of a depot that is not a truck (kind 3) and of a truck (kind 4), titled
// "Information".
store::Refusal notATruck();
store::Refusal aTruck();

// A unit price holds at most 9 whole digits (the width of `detbon.pu`).
inline constexpr qint64 kMaxPriceDigits = 9;

struct VoucherLine {
  QString code;  // as typed; stored as `pce` holds it
  qint64 quantity = 0;
  store::Decimal price;
  store::Decimal discount;  // percent, 0 to 99.99
};

struct VoucherEntry {
  VoucherKind kind = VoucherKind::Counter;
  // Kinds 3 and 4: the chosen depot's name, the first depot of that name; a truck for kind 3,
  // any other depot for kind 4. Kinds 1 and 2 sell from the seller's depot, read
  // again from the current user's account.
  QString depotName;
  QString clientName;          // kind 1: the first client of that name
  QString representativeName;  // kind 4: the first representative of that family name
  QString orderNumber;         // kind 1: the client's order number, required
  bool invoiceAsked = false;   // kind 2: "Demande Facture"
  std::vector<VoucherLine> lines;
};

struct VoucherOutcome {
  std::optional<store::Refusal> refusal;  // set when nothing was written
  qint64 number = 0;
  store::bon header;  // the stored voucher row
};

// Checks the whole entry against the tables as they are now, then writes inside one
// Database::write: the `bon` row (`mont_bon` the sum of the lines' values rounded to cents,
// `exp` 0, `fact` 1 only on a counter sale whose customer asked for an invoice), each line's
// `detbon` row (the part's stored code and its name cut to 20, the voucher's `bc`), the stock
// take-out of every line from the voucher's depot, and last the audit row "Bon de vente N° :"
// + n. Refused, with the message to show and nothing written: a counter sale without a line, a
// quantity outside 1 to 9999, a price of 0 or of more than 9 whole digits, a discount outside
// 0 to 99.99, a part gone, a client voucher without an order number or whose client is gone,
// a depot or representative gone, a truck voucher or representative voucher without a line or
// whose depot is not (for kind 3) or is (for kind 4) a truck, lines the depot's lots do not
// cover now (each part's whole quantity on the voucher).
VoucherOutcome storeVoucher(store::Database& db, const VoucherEntry& entry);

}  // namespace sales
