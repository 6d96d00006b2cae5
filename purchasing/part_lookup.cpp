#include "purchasing/part_lookup.h"

#include <set>

#include "reference/parts.h"
#include "store/words.h"
#include "store/database.h"
#include "store/text.h"

namespace purchasing {

std::optional<store::pce> partByCode(const store::Table<store::pce>& parts, const QString& typed) {
  if (typed.trimmed().isEmpty()) return std::nullopt;
  return parts.locate(store::where(&store::pce::cd_pce, store::Compare::EqualIgnoringCase, typed));
}

std::optional<store::pce> partByBarcode(const store::Table<store::pce>& parts,
                                        const QString& typed) {
  const QString wanted = typed.trimmed();
  if (wanted.isEmpty()) return std::nullopt;
  return parts.locate(store::where(&store::pce::bar_pce, store::Compare::EqualTrimmed, wanted));
}

QString partDescription(const store::pce& p) {
  return p.lib_pce.trimmed() + QStringLiteral("  POUR : ") + p.lib_mrq.trimmed() +
         QStringLiteral("  SERIE :") + p.lib_tpe.trimmed() + QStringLiteral("  MODEL : ") +
         p.lib_cat.trimmed();
}

QString lineDescription(const store::pce& p) {
  return p.lib_pce.trimmed() + QStringLiteral("  POUR  ") + p.lib_cat.trimmed() +
         QStringLiteral("  ") + p.lib_mrq.trimmed() + QStringLiteral("  ") + p.lib_tpe.trimmed();
}

store::Decimal lastPurchasePrice(const store::Table<store::acht>& purchases,
                                 const store::Table<store::detacht>& lines, const QString& code,
                                 const QString& supplierId) {
  std::set<qint64> mine;
  purchases.forEach(store::where(&store::acht::id_frn, supplierId),
                    [&](qint64, const store::acht& a) {
                      if (!store::same(a.ann, store::kYes)) mine.insert(a.num_acht);
                      return true;
                    });
  if (mine.empty()) return store::Decimal(0);
  qint64 best = 0;
  store::Decimal price(0);
  lines.forEach(store::where(&store::detacht::cd_pce, store::Compare::EqualIgnoringCase, code),
                [&](qint64, const store::detacht& l) {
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
