/*
 * Computes a month's net VAT from the purchase and sale tables. Each table is scanned once for the
 * month's key; a row not cancelled is both listed in the result and added to its total, so the
 * lists and the net rest on the same documents.
 */
#include "treasury/vat.h"

#include "store/filter.h"
#include "store/kept_rows.h"
#include "store/stored_field.h"
#include "store/tables.h"
#include "store/text.h"
#include "store/words.h"

namespace treasury {

VatMonth monthlyVat(store::Database& db, int month, qint64 year) {
  VatMonth vat;
  const QDate first(static_cast<int>(year), month, 1);
  // A month outside 1 to 12 makes an invalid date: the caller gets empty lists and a default net,
  // not an error, and no table is opened.
  if (!first.isValid()) return vat;
  // Only the month's documents are read, through the kept maps of the documents by month.
  const std::vector<QByteArray> months{store::monthKey(first)};
  store::Decimal bought;
  store::Decimal sold;
  // Each document's number, amount and cancellation read from its stored bytes only.
  const store::StoredText yes(store::kYes);
  const auto purchases = db.open<store::acht>();
  const store::StoredField purchaseNumber(purchases, &store::acht::num_acht);
  const store::StoredField purchaseAmount(purchases, &store::acht::mont_acht);
  const store::StoredField purchaseCancelled(purchases, &store::acht::ann);
  store::forEachKept(purchases, &store::acht::date_acht, store::RowKey::Month, months,
                     [&](qint64, const char* record) {
                       // A cancelled document is passed over before its amount is read; returning
                       // true lets the scan go on to the next row.
                       if (purchaseCancelled.holds(record, yes)) return true;
                       const store::Decimal amount = purchaseAmount.value(record);
                       vat.purchases.push_back({purchaseNumber.whole(record), amount});
                       bought += amount;
                       return true;
                     });
  const auto sales = db.open<store::vnt>();
  const store::StoredField saleNumber(sales, &store::vnt::num_vnt);
  const store::StoredField saleAmount(sales, &store::vnt::mont_vnt);
  const store::StoredField saleCancelled(sales, &store::vnt::ann);
  store::forEachKept(sales, &store::vnt::date_vnt, store::RowKey::Month, months,
                     [&](qint64, const char* record) {
                       if (saleCancelled.holds(record, yes)) return true;
                       const store::Decimal amount = saleAmount.value(record);
                       vat.sales.push_back({saleNumber.whole(record), amount});
                       sold += amount;
                       return true;
                     });
  // Multiplied before dividing, so the only rounding is the final one to 2 decimals. Sales of 1500
  // and purchases of 1000 give 500 × 20 / 100 = 100,00; swapped, they give -100,00.
  vat.net = ((sold - bought) * store::Decimal(20)).divided(store::Decimal(100), 2);
  return vat;
}

}  // namespace treasury
