/*
 * Moves quantities in and out of the lots table and derives prices from its rows. Lots are
 * addressed in two ways: moveLots works on the exact lot (code, net price and depot), while
 * LotPlan works on a part in a depot and chooses the lots by date. Both read the lots they need
 * into memory, apply the lines to those copies and write the changed rows at the end, so a refused
 * document leaves the table as it was. Code lookups go through the kept map, and a code for which
 * codeKey gives no key reaches no lot.
 */
#include "store/stock.h"

#include <map>

#include <QHash>
#include <QSet>

#include "store/clock.h"
#include "store/code_key.h"
#include "store/filter.h"
#include "store/kept_rows.h"
#include "store/text.h"

namespace store {

namespace {

// Calls visit(index, lot) for the lots of a code (trimmed, case ignored) in table order until
// it returns false, reaching them through the kept map of the lots by code.
template <class Visit>
void forEachLotOf(const Table<stk>& lots, const QString& code, Visit&& visit) {
  const auto key = codeKey(code);
  if (!key) return;
  forEachKept(lots, &stk::cd_pce, RowKey::Code, {*key},
              [&](qint64 index, const char* record) { return visit(index, lots.decoded(record)); });
}

// The lots of a part in a depot by the code trimmed, case counting, in table order.
std::vector<std::pair<qint64, stk>> lotsInDepot(const Table<stk>& lots, const QString& code,
                                                qint64 depot) {
  // forEachLotOf ignores case, so the code is compared again here: asking for "ab1" visits a lot
  // "AB1" but does not keep it.
  const QString wanted = code.trimmed();
  std::vector<std::pair<qint64, stk>> found;
  forEachLotOf(lots, code, [&](qint64 index, const stk& lot) {
    if (lot.id_dpt == depot && lot.cd_pce.trimmed() == wanted) found.emplace_back(index, lot);
    return true;
  });
  return found;
}

// One pass over the whole table. When `codes` is given, its entries must be keys made by partKey
// with the same `match`, since they are compared with such keys as they stand.
QHash<QString, PartLots> collectLots(const Table<stk>& lots, CodeMatch match,
                                     const QSet<QString>* codes) {
  QHash<QString, PartLots> byPart;
  lots.forEach({}, [&](qint64, const stk& lot) {
    const QString key = partKey(lot.cd_pce, match);
    if (codes && !codes->contains(key)) return true;
    PartLots& part = byPart[key];
    part.stock += lot.qte;
    if (!part.first) part.first = lot;
    // The strict comparison keeps the first lot in table order among those sharing the newest
    // date.
    if (!part.newest || part.newest->date < lot.date) part.newest = lot;
    return true;
  });
  return byPart;
}

}  // namespace

// Works out to the net price plus 35 % of the gross price: with pv 100 and pu 80, 35 - 20 + 100 =
// 115.
Decimal salePriceOf(const stk& lot) {
  return ((lot.pv * Decimal(35)).divided(Decimal(100), 6) - (lot.pv - lot.pu) + lot.pv).rounded(2);
}

QString partKey(QStringView code, CodeMatch match) {
  return match == CodeMatch::IgnoringCase ? trimmedUpper(code) : code.trimmed().toString();
}

QHash<QString, PartLots> lotsByPart(const Table<stk>& lots, CodeMatch match) {
  return collectLots(lots, match, nullptr);
}

QHash<QString, PartLots> lotsByPart(const Table<stk>& lots, CodeMatch match,
                                    const QSet<QString>& codes) {
  return collectLots(lots, match, &codes);
}

// The separator keeps the parts of the key from running into one another. The code is upper-cased,
// so lots whose codes differ in case alone share an identity when price and depot agree.
QString lotIdentity(QStringView code, const Decimal& netPrice, qint64 depot) {
  return trimmedUpper(code) + u'\x1f' + netPrice.toString(Decimal::kMaxScale) + u'\x1f' +
         QString::number(depot);
}

// A gross price of 200 with a discount of 15 gives 200 - 30 = 170. The result is rounded to 2
// decimals, as receipt prices are before they are matched with a lot.
Decimal netUnitPrice(const Decimal& gross, const Decimal& discount) {
  return (gross - (gross * discount).divided(Decimal(100), 6)).rounded(2);
}

// Not rounded, unlike netUnitPrice: 3 units at 9.99 less 5 % give 3 × 9.4905 = 28.4715, where the
// rounded unit price would give 28.47.
Decimal lineValue(qint64 quantity, const Decimal& unitPrice, const Decimal& discount) {
  return Decimal(quantity) * (unitPrice - (unitPrice * discount).divided(Decimal(100), 6));
}

void receiveIntoLot(Table<stk>& lots, const QString& code, const Decimal& netPrice, qint64 depot,
                    qint64 quantity, const Decimal& grossPrice) {
  receiveIntoLots(lots, {{code, netPrice, depot, quantity, grossPrice}});
}

namespace {

// The first lot of an identity, as one pass over the lots found it.
struct FoundLot {
  // Stays -1 for an identity that no lot in the table bears.
  qint64 index = -1;
  stk lot;
};

// Rounds the price just as moveLots does when it creates a lot, so a later receipt at the same
// price finds that lot again.
QString receiptIdentity(const LotReceipt& r) {
  return lotIdentity(r.code, r.netPrice.rounded(2), r.depot);
}
// The price is used as given, so a take-out must carry the net price the lot is stored with.
QString takeOutIdentity(const LotTakeOut& t) { return lotIdentity(t.code, t.netPrice, t.depot); }

// The first lot of each identity asked, from the lots of the codes wanted only (reached through
// the kept map of the lots by code), stopping once every one is found.
QHash<QString, FoundLot> firstLots(const Table<stk>& lots, const std::vector<LotTakeOut>& takeOuts,
                                   const std::vector<LotReceipt>& receipts) {
  QHash<QString, FoundLot> found;
  QSet<QByteArray> codes;
  auto want = [&](const QString& code, const QString& identity) {
    found.insert(identity, {});
    if (const auto key = codeKey(code)) codes.insert(*key);
  };
  for (const auto& t : takeOuts) want(t.code, takeOutIdentity(t));
  for (const auto& r : receipts) want(r.code, receiptIdentity(r));
  // Counts distinct identities, since lines naming the same lot share one entry of the map.
  qint64 missing = found.size();
  if (missing == 0) return found;
  forEachKept(lots, &stk::cd_pce, RowKey::Code, std::vector<QByteArray>(codes.begin(), codes.end()),
              [&](qint64 index, const char* record) {
                const stk lot = lots.decoded(record);
                const auto it = found.find(lotIdentity(lot.cd_pce, lot.pu, lot.id_dpt));
                // The index test keeps the first lot found and stops a second lot of the same
                // identity from lowering `missing` twice.
                if (it != found.end() && it->index < 0) {
                  *it = {index, lot};
                  --missing;
                }
                return missing > 0;
              });
  return found;
}

// The take-out at which a lot is missing or the running sum of what leaves it passes what it
// holds.
std::optional<std::size_t> firstShort(const QHash<QString, FoundLot>& found,
                                      const std::vector<LotTakeOut>& takeOuts) {
  QHash<QString, qint64> taken;
  for (std::size_t i = 0; i < takeOuts.size(); ++i) {
    const LotTakeOut& t = takeOuts[i];
    const QString key = takeOutIdentity(t);
    const FoundLot f = found.value(key);
    qint64& sum = taken[key];
    // Lines on the same lot add up: two take-outs of 3 from a lot holding 5 reach 6 at the second,
    // so index 1 is returned. A line with no lot is refused even for a quantity of 0.
    sum += t.quantity;
    if (f.index < 0 || t.quantity < 0 || f.lot.qte < sum) return i;
  }
  return std::nullopt;
}

}  // namespace

void receiveIntoLots(Table<stk>& lots, const std::vector<LotReceipt>& receipts) {
  // The result can be dropped: without take-outs there is nothing for firstShort to refuse.
  moveLots(lots, {}, receipts);
}

// Makes the same check as moveLots but writes nothing, so a document can be tested beforehand.
std::optional<std::size_t> lotShortfall(const Table<stk>& lots,
                                        const std::vector<LotTakeOut>& takeOuts) {
  return firstShort(firstLots(lots, takeOuts, {}), takeOuts);
}

std::optional<std::size_t> takeOutOfLots(Table<stk>& lots,
                                         const std::vector<LotTakeOut>& takeOuts) {
  return moveLots(lots, takeOuts, {});
}

std::optional<std::size_t> moveLots(Table<stk>& lots, const std::vector<LotTakeOut>& takeOuts,
                                    const std::vector<LotReceipt>& receipts) {
  const QHash<QString, FoundLot> found = firstLots(lots, takeOuts, receipts);
  // Take-outs are judged on what the lots held when read; receipts of the same call cannot cover a
  // shortage.
  if (auto refused = firstShort(found, takeOuts)) return refused;
  std::map<qint64, stk> changed;  // by position, written in table order
  auto lotAt = [&](const FoundLot& f) -> stk& {
    // The lot is copied on first use alone; later lines get the same working copy. Going back to
    // `found` would lose the quantities already moved.
    return changed.try_emplace(f.index, f.lot).first->second;
  };
  for (const auto& t : takeOuts) {
    // A line of 0 is skipped so that its lot is not rewritten for nothing.
    if (t.quantity != 0) lotAt(found.value(takeOutIdentity(t))).qte -= t.quantity;
  }
  std::vector<stk> added;
  QHash<QString, std::size_t> addedLot;
  for (const auto& r : receipts) {
    const QString key = receiptIdentity(r);
    stk* lot = nullptr;
    if (const FoundLot f = found.value(key); f.index >= 0) {
      lot = &lotAt(f);
    } else if (const auto it = addedLot.find(key); it != addedLot.end()) {
      lot = &added[*it];
    } else {
      // Holds a position rather than a pointer, because push_back may relocate the elements of
      // `added`. It must be taken before the push, while the size is still the new lot's position.
      addedLot.insert(key, added.size());
      // Starts at 0 because the quantity is added below, by the same line that serves existing
      // lots.
      added.push_back(stk{r.code, r.depot, 0, r.netPrice.rounded(2), r.grossPrice, today()});
      lot = &added.back();
    }
    lot->qte += r.quantity;
    // An existing lot is dated afresh by a receipt, which moves it behind older lots when
    // LotPlan::take looks for the oldest.
    lot->date = today();
  }
  for (const auto& [index, lot] : changed) lots.replace(index, lot);
  for (const auto& lot : added) lots.append(lot);
  return std::nullopt;
}

std::optional<stk> firstLotInDepot(const Table<stk>& lots, const QString& code, qint64 depot) {
  const auto found = lotsInDepot(lots, code, depot);
  if (found.empty()) return std::nullopt;
  return found.front().second;
}

// The reverse of netUnitPrice: with pv 200 and pu 170, 100 - 85 = 15. A gross price of 0 would
// mean dividing by zero, so it gives 0.
Decimal lotDiscount(const stk& lot) {
  if (lot.pv.isZero()) return Decimal(0);
  return (Decimal(100) - (lot.pu * Decimal(100)).divided(lot.pv, 6)).rounded(2);
}

// Makes `quantity` the part's whole stock in the depot, held by its first lot in table order. Lots
// holding 4, 0 and 7 with a quantity of 10 become 10, 0 and 0; the second is not rewritten. The
// later lots keep their dates and prices.
void carryForwardLot(Table<stk>& lots, const QString& code, qint64 depot, qint64 quantity,
                     const Decimal& grossPrice, const Decimal& discount) {
  std::vector<std::pair<qint64, stk>> inDepot = lotsInDepot(lots, code, depot);
  const Decimal net = netUnitPrice(grossPrice, discount);
  if (inDepot.empty()) {
    lots.append(stk{code, depot, quantity, net, grossPrice, today()});
    return;
  }
  for (auto& [index, lot] : inDepot) {
    if (index == inDepot.front().first) {
      lot.qte = quantity;
      lot.date = today();
      lot.pv = grossPrice;
      lot.pu = net;
    } else if (lot.qte == 0) {
      continue;
    } else {
      lot.qte = 0;
    }
    lots.replace(index, lot);
  }
}

namespace {

// The lots a document moves, read once: those of its parts in its depots (above zero for a
// take-out, whatever they hold for a give-back).
class LotPlan {
 public:
  // `anyQuantity`: every lot of the parts, not only those above zero (a give-back).
  LotPlan(const Table<stk>& lots, const std::vector<StockMove>& lines, bool anyQuantity = false) {
    QSet<QString> wanted;
    std::optional<qint64> oneDepot;
    bool severalDepots = false;
    for (const auto& l : lines) {
      wanted.insert(key(l.code, l.depot));
      if (oneDepot && *oneDepot != l.depot) severalDepots = true;
      oneDepot = l.depot;
    }
    // Past this point `oneDepot` has a value, which the visitor below dereferences.
    if (lines.empty()) return;
    // Only the lots of the document's codes are read, through the kept map of the lots by
    // code; each code's lots come in table order.
    QSet<QByteArray> codes;
    for (const auto& l : lines) {
      if (const auto k = codeKey(l.code)) codes.insert(*k);
    }
    forEachKept(lots, &stk::cd_pce, RowKey::Code,
                std::vector<QByteArray>(codes.begin(), codes.end()),
                [&](qint64 index, const char* record) {
                  const stk lot = lots.decoded(record);
                  // take() passes over such lots anyway, whereas giveBack() may add to them, hence
                  // the flag.
                  if (!anyQuantity && lot.qte <= 0) return true;
                  // With a single depot this drops lots held elsewhere before a key is built for
                  // them.
                  if (!severalDepots && lot.id_dpt != *oneDepot) return true;
                  const QString k = key(lot.cd_pce, lot.id_dpt);
                  // Needed when depots differ: for part A from depot 1 and part B from depot 2, a
                  // lot of A in depot 2 is read too but belongs to no line.
                  if (wanted.contains(k)) candidates_[k].push_back({index, lot});
                  return true;
                });
  }

  // Takes one line out of the candidate lots, oldest date first (first in table order among
  // equal dates); returns the quantity left untaken.
  qint64 take(const StockMove& line) {
    // The copies keep what earlier lines took, so lines on the same part share one stock. A line
    // of 10 over lots of 3 (January), 5 (March) and 4 (February) takes 3, 4 and 3, leaving 2 in
    // March. A part without lots gets an empty list, and its full quantity is returned.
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
    // Chooses by date without looking at the quantity, so an emptied lot can be filled again. This
    // relies on a plan built with `anyQuantity`.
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
    // The hash has no usable order, so positions are sorted here before writing. The pointers stay
    // valid because `candidates_` does not change during the call.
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
  // Written even when stock runs short: asking for 8 where 5 remain takes the 5 and returns 3.
  // takeOutDocument refuses in that case.
  plan.write(lots);
  return left;
}

std::optional<std::size_t> takeOutDocument(Table<stk>& lots, const std::vector<StockMove>& lines) {
  LotPlan plan(lots, lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Returning here discards the plan along with what earlier lines took, so nothing reaches the
    // table.
    if (plan.take(lines[i]) > 0) return i;
  }
  plan.write(lots);
  return std::nullopt;
}

bool giveBackStock(Table<stk>& lots, const QString& code, qint64 depot, qint64 quantity) {
  // The document form returns the index of a failing line, so an empty result means success and is
  // negated.
  return !giveBackDocument(lots, {{code, depot, quantity}});
}

std::optional<std::size_t> giveBackDocument(Table<stk>& lots, const std::vector<StockMove>& lines) {
  LotPlan plan(lots, lines, true);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!plan.giveBack(lines[i])) return i;
  }
  plan.write(lots);
  return std::nullopt;
}

std::optional<ExchangeRefusal> exchangeDocument(Table<stk>& lots,
                                                const std::vector<StockMove>& back,
                                                const std::vector<StockMove>& out) {
  // Both sides share one plan, and the returns are applied first, so returned goods can cover the
  // take-outs: with a lot at 0, giving back 2 and then taking 2 is accepted.
  std::vector<StockMove> both = back;
  both.insert(both.end(), out.begin(), out.end());
  // Returns may need lots standing at 0; with none, those lots need not be loaded.
  LotPlan plan(lots, both, !back.empty());
  for (std::size_t i = 0; i < back.size(); ++i) {
    // The first index of a refusal points into `back`, the second into `out`; one of them is set.
    if (!plan.giveBack(back[i])) return ExchangeRefusal{i, std::nullopt};
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (plan.take(out[i]) > 0) return ExchangeRefusal{std::nullopt, i};
  }
  plan.write(lots);
  return std::nullopt;
}

// Ignores the case of the code, unlike firstLotInDepot, so the two can disagree on which lots
// belong to a part.
qint64 stockInDepot(const Table<stk>& lots, const QString& code, qint64 depot) {
  qint64 stock = 0;
  forEachLotOf(lots, code, [&](qint64, const stk& lot) {
    if (lot.id_dpt == depot) stock += lot.qte;
    return true;
  });
  return stock;
}

std::optional<Decimal> proposedSalePrice(const Table<stk>& lots, const QString& code) {
  std::optional<stk> newest;
  forEachLotOf(lots, code, [&](qint64, const stk& lot) {
    // Compares lots of all depots; among equal dates the first in table order sets the price.
    if (!newest || newest->date < lot.date) newest = lot;
    return true;
  });
  if (!newest) return std::nullopt;
  return salePriceOf(*newest);
}

std::optional<Decimal> labelSheetPrice(const Table<stk>& lots, const QString& code) {
  std::optional<stk> first;
  forEachLotOf(lots, code, [&](qint64, const stk& lot) {
    first = lot;
    // Stops the visit at the first lot in table order, whatever its date or depot, so this price
    // can differ from proposedSalePrice.
    return false;
  });
  if (!first) return std::nullopt;
  return salePriceOf(*first);
}

}  // namespace store
