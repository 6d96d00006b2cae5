#include "purchasing/part_lookup.h"

#include <map>
#include <optional>
#include <vector>

#include "reference/parts.h"
#include "store/words.h"
#include "store/database.h"
#include "store/text.h"

namespace purchasing {

store::Decimal lastPurchasePrice(const store::Table<store::acht>& purchases,
                                 const store::Table<store::detacht>& lines, const QString& code,
                                 const QString& supplierId, CancelledPurchases cancelled) {
  // The part's lines first, matched on their stored code: a handful out of a large table, and
  // only their purchase number and price decoded. The last line of a purchase gives its price.
  std::map<qint64, store::Decimal> priceByPurchase;
  lines.forEachOnly(store::where(&store::detacht::cd_pce, store::Compare::EqualIgnoringCase, code),
                    {store::memberOffset(&store::detacht::num_acht),
                     store::memberOffset(&store::detacht::pu)},
                    [&](qint64, const store::detacht& l) {
                      priceByPurchase[l.num_acht] = l.pu;
                      return true;
                    });
  if (priceByPurchase.empty()) return store::Decimal(0);
  // Then the headers of those purchases only, matched on their stored number and supplier.
  std::vector<std::int64_t> numbers;
  for (const auto& [number, price] : priceByPurchase) numbers.push_back(number);
  std::optional<qint64> best;
  purchases.forEachOnly(
      store::whereOneOf(&store::acht::num_acht, numbers) &&
          store::where(&store::acht::id_frn, supplierId),
      {store::memberOffset(&store::acht::num_acht), store::memberOffset(&store::acht::ann)},
      [&](qint64, const store::acht& a) {
        const bool counts = cancelled == CancelledPurchases::Count || !store::same(a.ann, store::kYes);
        if (counts && (!best || a.num_acht > *best)) best = a.num_acht;
        return true;
      });
  return best ? priceByPurchase[*best] : store::Decimal(0);
}

store::Verdict addPartOnTheSpot(store::Database& db, const NewPart& part) {
  if (part.code.trimmed().isEmpty()) return store::warning(QStringLiteral("Tapez la référence de la pièce."));
  return db.write([&]() -> store::Verdict {
    if (reference::partCodeTaken(db, part.code))
      return store::warning(QStringLiteral("Cette référence existe déjà."));
    store::pce row;
    row.cd_pce = part.code.trimmed().toUpper();
    row.lib_pce = part.name.toUpper();
    row.lib_mrq = part.brand.toUpper();
    row.lib_tpe = part.series.toUpper();
    row.lib_cat = part.model.toUpper();
    row.cons_pce = part.fuel;
    db.open<store::pce>().append(row);
    return std::nullopt;
  });
}

}  // namespace purchasing
