/*
 * Walks the purchases and the sales dated in one month, listing and summing those not cancelled,
 * then takes the net VAT from the two sums.
 */
#include "treasury/vat.h"

#include "store/filter.h"
#include "store/tables.h"
#include "store/text.h"
#include "store/words.h"

namespace treasury {

VatMonth monthlyVat(store::Database& db, int month, qint64 year) {
  const QDate first(static_cast<int>(year), month, 1);
  // Stepping back from the next month's first day gives the right length: February 2024 ends on
  // the 29th, and December steps back from 1 January.
  const QDate last = first.addMonths(1).addDays(-1);
  VatMonth vat;
  store::Decimal bought;
  store::Decimal sold;
  db.open<store::acht>().forEach(
      store::where(&store::acht::date_acht, store::Compare::GreaterOrEqual, first) &&
          store::where(&store::acht::date_acht, store::Compare::LessOrEqual, last),
      [&](qint64, const store::acht& a) {
        if (store::same(a.ann, store::kYes)) return true;
        vat.purchases.push_back({a.num_acht, a.mont_acht});
        bought += a.mont_acht;
        return true;
      });
  db.open<store::vnt>().forEach(
      store::where(&store::vnt::date_vnt, store::Compare::GreaterOrEqual, first) &&
          store::where(&store::vnt::date_vnt, store::Compare::LessOrEqual, last),
      [&](qint64, const store::vnt& v) {
        if (store::same(v.ann, store::kYes)) return true;
        vat.sales.push_back({v.num_vnt, v.mont_vnt});
        sold += v.mont_vnt;
        return true;
      });
  // Multiplying first leaves a single rounding. Sales of 1500 and purchases of 1000 give 500 × 20
  // / 100 = 100.00; swapped, they give -100.00.
  vat.net = ((sold - bought) * store::Decimal(20)).divided(store::Decimal(100), 2);
  return vat;
}

}  // namespace treasury
