#pragma once

#include <vector>

#include "store/database.h"
#include "store/decimal.h"

// The monthly VAT figure. Nothing here writes.
namespace treasury {

struct VatDocument {
  qint64 number = 0;
  store::Decimal amount;
};

struct VatMonth {
  std::vector<VatDocument> purchases;  // `acht` of the month, not cancelled, table order
  std::vector<VatDocument> sales;      // `vnt` of the month, not cancelled, table order
  store::Decimal net;                  // (sales − purchases) × 20 / 100, rounded to the cent
};

// The documents dated in that month of that year whose `ann` is not "OUI" (delivery notes
// awaiting their invoice included), and the net VAT.
VatMonth monthlyVat(store::Database& db, int month, qint64 year);

}  // namespace treasury
