#include "treasury/vat.h"

#include "store/filter.h"
#include "store/kept_rows.h"
#include "store/tables.h"
#include "store/text.h"
#include "store/words.h"

namespace treasury {

VatMonth monthlyVat(store::Database& db, int month, qint64 year) {
  VatMonth vat;
  const QDate first(static_cast<int>(year), month, 1);
  if (!first.isValid()) return vat;
  // Only the month's documents are read, through the kept maps of the documents by month.
  const std::vector<QByteArray> months{store::monthKey(first)};
  store::Decimal bought;
  store::Decimal sold;
  const auto purchases = db.open<store::acht>();
  store::forEachKept(purchases, &store::acht::date_acht, store::RowKey::Month, months,
                     [&](qint64, const char* record) {
                       const store::acht a = purchases.decoded(record);
                       if (store::same(a.ann, store::kYes)) return true;
                       vat.purchases.push_back({a.num_acht, a.mont_acht});
                       bought += a.mont_acht;
                       return true;
                     });
  const auto sales = db.open<store::vnt>();
  store::forEachKept(sales, &store::vnt::date_vnt, store::RowKey::Month, months,
                     [&](qint64, const char* record) {
                       const store::vnt v = sales.decoded(record);
                       if (store::same(v.ann, store::kYes)) return true;
                       vat.sales.push_back({v.num_vnt, v.mont_vnt});
                       sold += v.mont_vnt;
                       return true;
                     });
  vat.net = ((sold - bought) * store::Decimal(20)).divided(store::Decimal(100), 2);
  return vat;
}

}  // namespace treasury
