#include "purchasing/part_statistics.h"

#include "store/text.h"

namespace purchasing {

namespace {

// Stored codes never carry leading blanks (every writer trims them), so the trimmed reference
// compared with trailing blanks aside is the trimmed comparison.
template <class Row>
qint64 quantityOf(store::Database& db, const QString& table, const QString& reference) {
  return db.open<Row>(table)
      .sum(&Row::qte, store::where(&Row::cd_pce, reference.trimmed()))
      .toWhole();
}

}  // namespace

std::optional<store::pce> partByExactCode(store::Database& db, const QString& reference) {
  if (reference.trimmed().isEmpty()) return std::nullopt;
  return db.open<store::pce>(QStringLiteral("pce"))
      .locate(store::where(&store::pce::cd_pce, reference));
}

PartCounts partCounts(store::Database& db, const QString& reference) {
  return db.read([&] {
    return PartCounts{quantityOf<store::detacht>(db, QStringLiteral("detacht"), reference),
                      quantityOf<store::detvnt>(db, QStringLiteral("detvnt"), reference),
                      quantityOf<store::stk>(db, QStringLiteral("stk"), reference)};
  });
}

}  // namespace purchasing
