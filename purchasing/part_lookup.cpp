/*
 * Finds the price a part was last bought at from a supplier, and adds a part typed on the spot.
 * The price takes two passes, first over the supplier's purchase headers and then over the part's
 * lines, joined by the purchase number.
 */
#include "purchasing/part_lookup.h"

#include <set>

#include "reference/parts.h"
#include "store/words.h"
#include "store/database.h"
#include "store/text.h"

namespace purchasing {

store::Decimal lastPurchasePrice(const store::Table<store::acht>& purchases,
                                 const store::Table<store::detacht>& lines, const QString& code,
                                 const QString& supplierId, CancelledPurchases cancelled) {
  std::set<qint64> mine;
  purchases.forEach(store::where(&store::acht::id_frn, supplierId),
                    [&](qint64, const store::acht& a) {
                      // Cancelled purchases enter the set only when the caller asks for Count.
                      if (cancelled == CancelledPurchases::Count || !store::same(a.ann, store::kYes)) {
                        mine.insert(a.num_acht);
                      }
                      return true;
                    });
  if (mine.empty()) return store::Decimal(0);
  qint64 best = 0;
  store::Decimal price(0);
  lines.forEach(store::where(&store::detacht::cd_pce, store::Compare::EqualIgnoringCase, code),
                [&](qint64, const store::detacht& l) {
                  // Using >= lets a later line of the same purchase replace an earlier one. With
                  // purchases 3 and 7 in mine and lines read as 7 at 12, 3 at 9 and 7 at 11, the
                  // result is 11.
                  if (mine.count(l.num_acht) && l.num_acht >= best) {
                    best = l.num_acht;
                    price = l.pu;
                  }
                  return true;
                });
  return price;
}

store::Verdict addPartOnTheSpot(store::Database& db, const NewPart& part) {
  if (part.code.trimmed().isEmpty()) return store::warning(QStringLiteral("Tapez la référence de la pièce."));
  return db.write([&]() -> store::Verdict {
    // The test and the append share one write() call; tested outside it, the code could be taken
    // in between.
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
