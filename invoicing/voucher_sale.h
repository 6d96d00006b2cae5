#pragma once

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QDate>
#include <QString>

#include "documents/payment.h"
#include "sales/sale_store.h"
#include "store/database.h"
#include "store/decimal.h"
#include "store/refusal.h"
#include "store/table.h"
#include "store/tables.h"

// Vouchers turned into sales: the pending vouchers a window offers, the lines it takes from
// them, and the one function that stores a sale made from vouchers. The day validations and
// the invoices of vouchers all go through here.
namespace invoicing {

// One row of the line table `factvnt` of a sale made from vouchers.
struct InvoiceLine {
  QString cd_pce;   // as the voucher line holds it
  QString lib_pce;  // the part's name in `pce`, first 20 characters; blank when no part has it
  qint64 qte = 0;
  store::Decimal pu;
  store::Decimal rem;
  store::Decimal tot;  // the line value, rounded to 2 decimals
  qint64 num_bon = 0;  // the voucher the line comes from
  QString bc;          // that voucher's client order number
};

// Fills in the names of the parts whose codes (store::trimmedUpper) the map holds, each the
// name of the first part of the code (documents::PartsByCode); a code no part has keeps its
// blank.
void namePartsOf(const store::Table<store::pce>& parts,
                 std::unordered_map<QString, QString>& names);

// The pending vouchers (`exp` not 1) that `wanted` accepts, in table order; only the pending
// ones are read, kept as a selection of the table between blocks.
std::vector<store::bon> pendingVouchers(const store::Table<store::bon>& vouchers,
                                        const std::function<bool(const store::bon&)>& wanted);

// Which pending vouchers each validation and invoice takes, in table order (pendingVouchers);
// identifiers compared trimmed, case counting.
// The counter vouchers of the day (the day validation).
std::vector<store::bon> dayCounterVouchers(const store::Table<store::bon>& vouchers,
                                           const QDate& day);
// The counter vouchers whose invoice was asked for ("Demande Facture").
std::vector<store::bon> invoiceAskedVouchers(const store::Table<store::bon>& vouchers);
// The client vouchers of the client.
std::vector<store::bon> clientVouchers(const store::Table<store::bon>& vouchers,
                                       const QString& clientId);
// The truck vouchers: of every truck (the truck validation), or of the one truck given.
std::vector<store::bon> truckVouchers(const store::Table<store::bon>& vouchers,
                                      std::optional<qint64> truck = std::nullopt);
// The representative vouchers of the representative of that identity-card number.
std::vector<store::bon> representativeVouchers(const store::Table<store::bon>& vouchers,
                                               const QString& cin);

// The lines of the given vouchers: the vouchers in the given order, each one's lines in
// `detbon` order, its `bc` on each. Only their lines are read, through the kept map of
// `detbon` by voucher; the names come from `pce` (namePartsOf), codes compared trimmed and
// upper-cased.
std::vector<InvoiceLine> voucherLines(const store::Table<store::detbon>& lines,
                                      const store::Table<store::pce>& parts,
                                      const std::vector<store::bon>& vouchers);

// The sum of the lines' values.
store::Decimal linesTotal(const std::vector<InvoiceLine>& lines);

using sales::Commission;

// What a window took and gathered, as shown when "Valider" is pressed.
struct VoucherSale {
  // The vouchers taken, exactly as the window loaded or chose them; each must still be
  // pending when the sale is stored.
  std::vector<qint64> vouchers;
  std::vector<InvoiceLine> lines;
  // The customer's name, chosen or typed; the client is found again by it inside the write:
  // the first `cln` row whose `nom_cln`, trimmed, equals it trimmed (case counts), whose
  // `id_cln` the sale takes. Blank, or no client of that name: the sale has no client.
  QString clientName;
  // A client chosen in the list of registered clients: when none bears the name any more, the
  // sale is refused with "Ce client n'existe plus." and nothing is written.
  bool registeredClient = false;
  // When not blank, the client whose vouchers were listed: a client of the name with another
  // identifier is refused the same way (the vouchers are that client's, not the sale's).
  QString listedClientId;
  store::Decimal fees;
  // The split of the total (lines + fees, whatever its `total` holds); account by name.
  // Cheque and rest need a client.
  documents::Payment payment;
  // The cash-book label for sale number n; none: "Avance sur la facture N°: " + n.
  std::function<QString(qint64 n)> cashLabel;
  bool clearInvoiceRequest = false;  // also sets `fact` 0 on the vouchers taken
  std::optional<Commission> commission;
  // The representative chosen by name, whose vouchers these are: the first representative of
  // that family name (trimmed), found again inside the write, must still be the one of the
  // commission (`cin_rpr`), else "Ce représentant n'existe plus." and nothing is written.
  std::optional<QString> representativeName;
};

struct VoucherSaleOutcome {
  std::optional<store::Refusal> refusal;  // set when nothing was written
  qint64 number = 0;
  store::vnt header;  // as stored; `id_cln` the client found by name
};

// The cash-book label of the cash of an invoice of a counter voucher.
QString paymentLabel(qint64 sale);
// The cash-book label of a day validation stored today.
QString dayTakingsLabel();

// The cash-book label of a truck validation: "Recette camion  : " and the trimmed names of the
// trucks of the vouchers, in the order they first appear, joined by ", ". When they do not all
// fit the label field, as many whole names as fit, then "...". A voucher whose depot is gone
// adds no name. One pass over `dpt`.
QString truckTakingsLabel(const store::Table<store::dpt>& depots,
                          const std::vector<store::bon>& vouchers);
// The cash-book label of a representative validation: "Recette représentant : " and the
// representative's name, trimmed.
QString representativeTakingsLabel(const QString& name);

// The refusal of a voucher taken meanwhile by another copy of the program.
store::Refusal alreadyTaken(qint64 voucher);

// The refusal of a client chosen in the list and gone (deleted or renamed) since.
store::Refusal clientGone();

// Checks that the payment adds up; then, inside one Database::write: checks that every voucher
// is still pending (else the refusal of the first one that is not, nothing written), finds the
// representative (VoucherSale::representativeName) and the client again by name (refused as
// described at VoucherSale::registeredClient; a cheque or a rest without a client is refused too);
// then appends the `vnt` row (today, `id_dpt` 0, numbered after the highest, `id_cln` the client
// found), the `detvnt` rows in line order, marks the vouchers `exp` 1 (reached by number), posts
// the money (cash, cheque, rest, each above 0), the commission in `payrpr` when asked, and last the
// audit row "Facture de vente N° :" + n (sales::writeSale).
VoucherSaleOutcome storeVoucherSale(store::Database& db, const VoucherSale& sale);

}  // namespace invoicing
