#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "purchasing/purchase_rows.h"
#include "store/database.h"

// Purchases entered from a supplier's delivery note (`bl` 1) and the recording of their
// invoice when it arrives. No stock, no money and no audit row are touched.
namespace purchasing {

// Every delivery note awaiting its invoice, cancelled ones included, in table order, joined to
// its supplier rows (one whose supplier row is gone is not listed).
std::vector<PurchaseRow> deliveryNotesAwaitingInvoice(store::Database& db);
// Those of one supplier: the first `frn` row of that name (trailing blanks aside).
std::vector<PurchaseRow> deliveryNotesOfSupplier(store::Database& db, const QString& supplierName);

// The supplier's invoice of a delivery note, as typed.
struct InvoiceReceipt {
  qint64 purchase = 0;        // num_acht of the chosen purchase
  qint64 documentNumber = 0;  // the invoice's number, above 0
  QDate documentDate;         // the invoice's date, not empty
  QString picture;  // the invoice's picture chosen since the purchase was chosen; empty: keep
};

enum class InvoiceOutcome {
  Recorded,    // bl 0, numf, datef (and tof when a picture was given) written
  NotAwaited,  // no purchase of that number awaits its invoice now: nothing written
  Incomplete,  // no number or no date: nothing written
};

// Records the invoice on the first purchase of that number, in one write, after checking
// inside that write that it still awaits its invoice (another workstation may have recorded
// it meanwhile). Throws StoreError when the table cannot be written.
InvoiceOutcome recordInvoice(store::Database& db, const InvoiceReceipt& receipt);

}  // namespace purchasing
