/*
 * Builds the stock extracts in memory by scanning the tables and joining lots to parts through a
 * hash. depotStock() and allDepotsStock() share stockLines() and differ in the lots they keep and
 * in their sorting. partsBelowMinimum() works the other way round: it sums the lots first and then
 * walks the parts. The sorts are stable, so rows that compare equal stay in scan order.
 */
#include "purchasing/stock_lists.h"

#include <algorithm>

#include <QHash>

#include "store/stock.h"
#include "store/text.h"

namespace purchasing {

namespace {

// Used for both sides of the join; the parts and the lots must go through the same key, or lots
// would lose their part.
QString keyOf(QStringView code) { return store::partKey(code, store::CodeMatch::CaseCounts); }

// The lots holding more than 0 that `keep` accepts, joined with their part.
std::vector<StockLine> stockLines(store::Database& db,
                                  const std::function<bool(const store::stk&)>& keep) {
  QHash<QString, store::pce> parts;
  db.open<store::pce>().forEach({}, [&](qint64, const store::pce& p) {
    const QString key = keyOf(p.cd_pce);
    // If two parts share a key, the first one in the scan is kept.
    if (!parts.contains(key)) parts.insert(key, p);
    return true;
  });
  std::vector<StockLine> lines;
  db.open<store::stk>().forEach(store::where(&store::stk::qte, store::Compare::Greater, 0),
                                [&](qint64, const store::stk& lot) {
                                  // Returning true goes on with the scan; a lot left out must not
                                  // end it.
                                  if (!keep(lot)) return true;
                                  const auto part = parts.constFind(keyOf(lot.cd_pce));
                                  if (part == parts.constEnd()) return true;
                                  lines.push_back({lot.cd_pce,
                                                   lot.id_dpt,
                                                   lot.pu,
                                                   lot.qte,
                                                   part->lib_pce,
                                                   part->lib_mrq,
                                                   part->lib_tpe,
                                                   part->lib_cat,
                                                   part->cons_pce,
                                                   {}});
                                  return true;
                                });
  return lines;
}

// Compares trimmed codes, so padding does not affect the order.
bool byCode(const StockLine& a, const StockLine& b) {
  return a.cd_pce.trimmed() < b.cd_pce.trimmed();
}

}  // namespace

std::vector<StockLine> depotStock(store::Database& db, qint64 depot) {
  auto lines = stockLines(db, [depot](const store::stk& lot) { return lot.id_dpt == depot; });
  std::stable_sort(lines.begin(), lines.end(), byCode);
  return lines;
}

std::vector<StockLine> allDepotsStock(store::Database& db) {
  QHash<qint64, std::pair<int, QString>> depots;  // id -> table order, name
  db.open<store::dpt>().forEach({}, [&](qint64, const store::dpt& d) {
    if (!depots.contains(d.id_dpt)) {
      // The size before the insertion is the depot's rank: the first depot gets 0, the second 1. A
      // repeated id keeps its first rank and name.
      depots.insert(d.id_dpt, {static_cast<int>(depots.size()), d.lib_dpt});
    }
    return true;
  });
  // Lots of unknown depots are dropped here, so the lookups of name and rank below find an entry
  // for each line.
  auto lines = stockLines(db, [&](const store::stk& lot) { return depots.contains(lot.id_dpt); });
  for (auto& line : lines) line.lib_dpt = depots.value(line.id_dpt).second;
  std::stable_sort(lines.begin(), lines.end(), [&](const StockLine& a, const StockLine& b) {
    const int da = depots.value(a.id_dpt).first;
    const int dbo = depots.value(b.id_dpt).first;
    if (da != dbo) return da < dbo;
    return byCode(a, b);
  });
  return lines;
}

std::vector<store::pce> partsBelowMinimum(store::Database& db) {
  QHash<QString, qint64> totals;
  db.open<store::stk>().forEach({}, [&](qint64, const store::stk& lot) {
    // A missing key starts at 0, so the first lot of a part needs no special case.
    totals[store::trimmedRight(lot.cd_pce).toString()] += lot.qte;
    return true;
  });
  std::vector<store::pce> below;
  db.open<store::pce>().forEach({}, [&](qint64, const store::pce& p) {
    // A part without a lot counts as 0 and is listed if its minimum is above 0.
    const qint64 total = totals.value(store::trimmedRight(p.cd_pce).toString(), 0);
    // Strictly below: with a minimum of 5, a total of 4 is listed and 5 is not.
    if (total < p.min_pce) {
      below.push_back(p);
      // Changes the copy in the result, not the stored part.
      below.back().qte = total;
    }
    return true;
  });
  std::stable_sort(below.begin(), below.end(), [](const store::pce& a, const store::pce& b) {
    return store::trimmedRight(a.cd_pce) < store::trimmedRight(b.cd_pce);
  });
  return below;
}

}  // namespace purchasing
