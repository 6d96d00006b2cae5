/*
 * Lists the purchases whose `bl` is 1 and settles one of them by setting `bl` to 0 with the
 * invoice's details. Both lists share one filter, so they agree on what is waiting.
 */
#include "purchasing/delivery_notes.h"

namespace purchasing {

namespace {

store::Filter<store::acht> awaitingInvoice() { return store::where(&store::acht::bl, 1); }

}  // namespace

std::vector<PurchaseRow> deliveryNotesAwaitingInvoice(store::Database& db) {
  return purchaseRows(db, awaitingInvoice());
}

std::vector<PurchaseRow> deliveryNotesOfSupplier(store::Database& db, const QString& supplierName) {
  return purchaseRowsOfSupplier(db, supplierName, awaitingInvoice());
}

InvoiceOutcome recordInvoice(store::Database& db, const InvoiceReceipt& receipt) {
  if (receipt.documentNumber <= 0 || !receipt.documentDate.isValid()) {
    return InvoiceOutcome::Incomplete;
  }
  return db.write([&] {
    auto purchases = db.open<store::acht>();
    const auto index =
        purchases.locateIndex(store::where(&store::acht::num_acht, receipt.purchase));
    if (!index) return InvoiceOutcome::NotAwaited;
    store::acht row = purchases.at(*index);
    // Tested on the row just read inside this write: a second receipt for the same purchase finds
    // `bl` 0 and cannot replace the first invoice's number and date.
    if (row.bl != 1) return InvoiceOutcome::NotAwaited;
    row.bl = 0;
    row.numf = receipt.documentNumber;
    row.datef = receipt.documentDate;
    if (!receipt.picture.isEmpty()) row.tof = receipt.picture;
    purchases.replace(*index, row);
    return InvoiceOutcome::Recorded;
  });
}

}  // namespace purchasing
