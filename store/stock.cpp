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

namespace {

// The lots a document moves, read once: those of its parts in its depots (above zero for a
// take-out, whatever they hold for a give-back).
class LotPlan {
 public:
  // `anyQuantity`: every lot of the parts, not only those above zero (a give-back).
  LotPlan(const Table<stk>& lots, const std::vector<StockMove>& lines,
              bool anyQuantity = false) {
    QSet<QString> wanted;
    std::optional<qint64> oneDepot;
    bool severalDepots = false;
    for (const auto& l : lines) {
      wanted.insert(key(l.code, l.depot));
      if (oneDepot && *oneDepot != l.depot) severalDepots = true;
      oneDepot = l.depot;
    }
    if (lines.empty()) return;
    Filter<stk> filter;
    if (!anyQuantity) filter = where(&stk::qte, Compare::Greater, 0);
    if (!severalDepots) filter = std::move(filter) && where(&stk::id_dpt, *oneDepot);
    lots.forEach(filter, [&](qint64 index, const stk& lot) {
      const QString k = key(lot.cd_pce, lot.id_dpt);
      if (wanted.contains(k)) candidates_[k].push_back({index, lot});
      return true;
    });
  }

  // Takes one line out of the candidate lots, oldest date first (first in table order among
  // equal dates); returns the quantity left untaken.
  qint64 take(const StockMove& line) {
    auto& lots = candidates_[key(line.code, line.depot)];
    qint64 left = line.quantity;
    while (left > 0) {
      Candidate* oldest = nullptr;
      for (auto& c : lots) {
        if (c.lot.qte > 0 && (!oldest || c.lot.date < oldest->lot.date)) oldest = &c;
      }
      if (!oldest) break;
      const qint64 taken = std::min(left, oldest->lot.qte);
      oldest->lot.qte -= taken;
      oldest->changed = true;
      left -= taken;
    }
    return left;
  }

  // Adds the line to the oldest-dated lot (first in table order among equal dates); false when
  // there is none.
  bool giveBack(const StockMove& line) {
    auto& lots = candidates_[key(line.code, line.depot)];
    Candidate* oldest = nullptr;
    for (auto& c : lots) {
      if (!oldest || c.lot.date < oldest->lot.date) oldest = &c;
    }
    if (!oldest) return false;
    oldest->lot.qte += line.quantity;
    oldest->changed = true;
    return true;
  }

  void write(Table<stk>& lots) const {
    std::map<qint64, const stk*> changed;  // in table order
    for (const auto& list : candidates_) {
      for (const auto& c : list) {
        if (c.changed) changed.emplace(c.index, &c.lot);
      }
    }
    for (const auto& [index, lot] : changed) lots.replace(index, *lot);
  }

 private:
  struct Candidate {
    qint64 index;
    stk lot;
    bool changed = false;
  };
  static QString key(QStringView code, qint64 depot) {
    return trimmedUpper(code) + u'\x1f' + QString::number(depot);
  }
  QHash<QString, std::vector<Candidate>> candidates_;
};

}  // namespace

qint64 takeOutStock(Table<stk>& lots, const QString& code, qint64 depot, qint64 quantity) {
  const std::vector<StockMove> line{{code, depot, quantity}};
  LotPlan plan(lots, line);
  const qint64 left = plan.take(line.front());
  plan.write(lots);
  return left;
}

std::optional<std::size_t> takeOutDocument(Table<stk>& lots,
                                           const std::vector<StockMove>& lines) {
  LotPlan plan(lots, lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (plan.take(lines[i]) > 0) return i;
  }
  plan.write(lots);
  return std::nullopt;
}

bool giveBackStock(Table<stk>& lots, const QString& code, qint64 depot, qint64 quantity) {
  return !giveBackDocument(lots, {{code, depot, quantity}});
}

std::optional<std::size_t> giveBackDocument(Table<stk>& lots,
                                            const std::vector<StockMove>& lines) {
  LotPlan plan(lots, lines, true);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!plan.giveBack(lines[i])) return i;
  }
  plan.write(lots);
  return std::nullopt;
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
