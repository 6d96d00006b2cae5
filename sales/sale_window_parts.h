#pragma once

#include <vector>

#include <QComboBox>
#include <QString>

#include "documents/document_lines.h"
#include "documents/line_entry.h"
#include "sales/print_lines.h"
#include "sales/voucher_print.h"
#include "sales/voucher_store.h"
#include "store/decimal.h"
#include "store/refusal.h"
#include "store/tables.h"
#include "ui/environment.h"

class QLineEdit;

// What the sale and voucher windows share: their line policies, the client box and their lines
// as printed.
namespace sales {

// What every sale and voucher line entry shows: the label beside the earlier price `aa`, and
// the whole digits of the quantity box (a line holds at most kMaxLineQuantity).
inline const QString kEarlierPriceLabel = QStringLiteral("{");
inline constexpr int kQuantityDigits = 4;

// The proposed sale price of a part, 0 when it has no lot.
store::Decimal proposedPrice(const store::pce& part);
// The stock check of a line against one depot: its lots hold the quantity with the part's
// other lines, or "Quantité indisponible au dépôt de vente".
store::Verdict depotHolds(qint64 depot, const documents::LineCheck& check);
// The seller's depot, read again from the current user's account.
qint64 currentSellerDepot();

// The line policies of a seller's voucher (the counter sale, the client voucher): the line table
// `table`, the proposed price (`price` says whether it may be typed over), a code entered again
// at the same price replacing its line, quantities of 4 digits, the stock check against the
// seller's depot.
documents::LinePolicies sellerLinePolicies(const QString& table, documents::PriceSource price);
// The line policies of the vouchers whose price is proposed and read-only (client, truck and
// representative vouchers): sellerLinePolicies, the code box open for the next part, the grid
// headed "PIECE" from the start and "{" beside the price hint. The window adds its price hint;
// a mobile voucher checks its own depot's stock.
documents::LinePolicies voucherLinePolicies(const QString& table);

// Shows the client box of the kind chosen in `type` and puts the focus in it: for "NORMAL" the
// typed-name box, emptied; for "OFFICIEL" the list of the registered clients, refilled. The
// other box is hidden, disabled and emptied.
void showClientBox(const QComboBox* type, QComboBox* clients, QLineEdit* typedName);

// The lines of the line table, as printed.
std::vector<PrintedLine> printedLines(const documents::DocumentLines& lines);

}  // namespace sales
