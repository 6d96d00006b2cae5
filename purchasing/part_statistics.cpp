/*
 * Looks a part up by its code and sums its quantities over the purchase, sale and lot tables, with
 * one template for the three row types since each has qte and cd_pce.
 */
#include "purchasing/part_statistics.h"

namespace purchasing {

namespace {

template <class Row>
qint64 quantityOf(store::Database& db, const QString& reference) {
  return db.open<Row>()
      .sum(&Row::qte, store::where(&Row::cd_pce, store::Compare::EqualTrimmed, reference))
      .toWhole();
}

}  // namespace

std::optional<store::pce> partByExactCode(store::Database& db, const QString& reference) {
  if (reference.trimmed().isEmpty()) return std::nullopt;
  return db.open<store::pce>().locate(store::where(&store::pce::cd_pce, reference));
}

PartCounts partCounts(store::Database& db, const QString& reference) {
  // One read() encloses the three sums, so they are taken together rather than in separate reads.
  return db.read([&] {
    return PartCounts{quantityOf<store::detacht>(db, reference),
                      quantityOf<store::detvnt>(db, reference),
                      quantityOf<store::stk>(db, reference)};
  });
}

}  // namespace purchasing
