#include "store/stock.h"

#include <map>

#include <QHash>
#include <QSet>

#include "store/clock.h"
#include "store/filter.h"
#include "store/text.h"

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
  receiveIntoLots(lots, {{code, netPrice, depot, quantity, grossPrice}});
}

void receiveIntoLots(Table<stk>& lots, const std::vector<LotReceipt>& receipts) {
  // A lot's identity: code trimmed and upper-cased, net price at 2 decimals, depot.
  auto identity = [](QStringView code, const Decimal& price, qint64 depot) {
    return trimmedUpper(code) + u'\x1f' + price.toString(2) + u'\x1f' + QString::number(depot);
  };
  QHash<QString, qint64> firstLot;  // identity -> index of its first lot, -1 while none
  // The codes wanted, as their stored bytes trimmed and upper-cased: a lot of another code is
  // passed over on its bytes, without decoding it.
  QSet<QByteArray> codes;
  for (const auto& r : receipts) {
    firstLot.insert(identity(r.code, r.netPrice.rounded(2), r.depot), -1);
    if (fitsCp1252(r.code)) codes.insert(toCp1252(trimmedUpper(r.code)));
  }
  const auto [codeField, codeAt] = lots.storedField(&stk::cd_pce);
  QByteArray code;
  std::map<qint64, stk> received;
  lots.forEachStored([&](qint64 index, const char* record) {
    const char* bytes = record + codeAt;
    int begin = 0;
    int end = codeField.width;
    while (begin < end && bytes[begin] == ' ') ++begin;
    while (end > begin && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0')) --end;
    code.resize(end - begin);
    for (int i = begin; i < end; ++i) code[i - begin] = upperCp1252(bytes[i]);
    if (!codes.contains(code)) return true;
    const stk lot = lots.decoded(record);
    const auto it = firstLot.find(identity(lot.cd_pce, lot.pu, lot.id_dpt));
    if (it != firstLot.end() && *it < 0) {
      *it = index;
      received.emplace(index, lot);
    }
    return true;
  });
  std::vector<stk> added;
  QHash<QString, std::size_t> addedLot;
  for (const auto& r : receipts) {
    const Decimal net = r.netPrice.rounded(2);
    const QString key = identity(r.code, net, r.depot);
    if (const qint64 index = firstLot.value(key); index >= 0) {
      stk& lot = received[index];
      lot.qte += r.quantity;
      lot.date = today();
    } else if (const auto it = addedLot.find(key); it != addedLot.end()) {
      stk& lot = added[*it];
      lot.qte += r.quantity;
      lot.date = today();
    } else {
      addedLot.insert(key, added.size());
      added.push_back(stk{r.code, r.depot, r.quantity, net, r.grossPrice, today()});
    }
  }
  for (const auto& [index, lot] : received) lots.replace(index, lot);
  for (const auto& lot : added) lots.append(lot);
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
