#include "store/stock.h"

#include "store/clock.h"
#include "store/filter.h"

namespace store {

namespace {

Filter<stk> lotsOf(const QString& code) {
  return where(&stk::cd_pce, Compare::EqualIgnoringCase, code);
}

Decimal priceFrom(const stk& lot) {
  return ((lot.pv * Decimal(35)).divided(Decimal(100), 6) - (lot.pv - lot.pu) + lot.pv).rounded(2);
}

}  // namespace

Decimal netUnitPrice(const Decimal& gross, const Decimal& discount) {
  return (gross - (gross * discount).divided(Decimal(100), 6)).rounded(2);
}

Decimal lineValue(qint64 quantity, const Decimal& unitPrice, const Decimal& discount) {
  return Decimal(quantity) * (unitPrice - (unitPrice * discount).divided(Decimal(100), 6));
}

void receiveIntoLot(Table<stk>& lots, const QString& code, const Decimal& netPrice, qint64 depot,
                    qint64 quantity, const Decimal& grossPrice) {
  const Decimal net = netPrice.rounded(2);
  const auto same = lotsOf(code) && where(&stk::pu, net) && where(&stk::id_dpt, depot);
  if (const auto index = lots.locateIndex(same)) {
    stk lot = lots.at(*index);
    lot.qte += quantity;
    lot.date = today();
    lots.replace(*index, lot);
    return;
  }
  stk lot;
  lot.cd_pce = code;
  lot.id_dpt = depot;
  lot.qte = quantity;
  lot.pu = net;
  lot.pv = grossPrice;
  lot.date = today();
  lots.append(lot);
}

qint64 takeOutStock(Table<stk>& lots, const QString& code, qint64 depot, qint64 quantity) {
  // The candidate lots are read once; each pass then takes from the oldest one still holding
  // stock, which is what one pass over the table per lot would find.
  struct Candidate {
    qint64 index;
    stk lot;
    bool changed = false;
  };
  std::vector<Candidate> candidates;
  lots.forEach(lotsOf(code) && where(&stk::id_dpt, depot) && where(&stk::qte, Compare::Greater, 0),
               [&](qint64 index, const stk& lot) {
                 candidates.push_back({index, lot});
                 return true;
               });
  qint64 left = quantity;
  for (std::size_t pass = 0; pass < candidates.size() && left > 0; ++pass) {
    Candidate* oldest = nullptr;
    for (auto& c : candidates) {
      if (c.lot.qte > 0 && (!oldest || c.lot.date < oldest->lot.date)) oldest = &c;
    }
    if (!oldest) break;
    const qint64 taken = std::min(left, oldest->lot.qte);
    oldest->lot.qte -= taken;
    oldest->changed = true;
    left -= taken;
  }
  for (const auto& c : candidates) {
    if (c.changed) lots.replace(c.index, c.lot);
  }
  return left;
}

qint64 stockInDepot(const Table<stk>& lots, const QString& code, qint64 depot) {
  return lots.sum(&stk::qte, lotsOf(code) && where(&stk::id_dpt, depot)).toWhole();
}

std::optional<Decimal> proposedSalePrice(const Table<stk>& lots, const QString& code) {
  std::optional<stk> newest;
  lots.forEach(lotsOf(code), [&](qint64, const stk& lot) {
    if (!newest || newest->date < lot.date) newest = lot;
    return true;
  });
  if (!newest) return std::nullopt;
  return priceFrom(*newest);
}

std::optional<Decimal> labelSheetPrice(const Table<stk>& lots, const QString& code) {
  const auto first = lots.locate(lotsOf(code));
  if (!first) return std::nullopt;
  return priceFrom(*first);
}

}  // namespace store
