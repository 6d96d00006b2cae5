/*
 * Finds a part's last price at a supplier and adds a part that is not yet in the catalogue. The
 * price search only narrows the purchases and leaves the choice of line to store::lastLinePrice.
 * Adding a part checks and appends within one write.
 */
#include "purchasing/purchase_part_lookup.h"

#include "reference/parts.h"
#include "store/database.h"
#include "store/line_history.h"
#include "store/text.h"
#include "store/words.h"

namespace purchasing {

store::Decimal lastPurchasePrice(const store::Table<store::acht>& purchases,
                                 const store::Table<store::detacht>& lines, const QString& code,
                                 const QString& supplierId, CancelledPurchases cancelled) {
  auto mine = store::where(&store::acht::id_frn, supplierId);
  if (cancelled == CancelledPurchases::Skip) {
    // Narrowing the purchases rather than the lines lets an older purchase that still stands
    // supply the price when the newest is cancelled.
    mine = mine && store::where(&store::acht::ann, store::Compare::NotEqual, store::kYes);
  }
  return store::lastLinePrice(purchases, mine, &store::acht::num_acht, lines,
                              &store::detacht::num_acht, &store::detacht::cd_pce,
                              &store::detacht::pu, code);
}

store::Verdict addPartOnTheSpot(store::Database& db, const NewPart& part) {
  if (part.code.trimmed().isEmpty())
    return store::warning(QStringLiteral("Tapez la référence de la pièce."));
  return db.write([&]() -> store::Verdict {
    // Tested inside the write, so the answer still holds when the row is appended.
    if (reference::partCodeTaken(db, part.code))
      return store::warning(QStringLiteral("Cette référence existe déjà."));
    store::pce row;
    // The code alone is trimmed; the other texts keep their outer blanks, and the fuel keeps its
    // case.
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
