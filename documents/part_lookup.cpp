/*
 * Turns typed text into a part with a single search of the parts table, and joins a part's trimmed
 * names into the text shown for it; nothing is kept between calls.
 */
#include "documents/part_lookup.h"

#include "store/text.h"

namespace documents {

std::optional<store::pce> partByCode(const store::Table<store::pce>& parts, const QString& typed) {
  // Without this a blank text could match a part whose own code is blank.
  if (typed.trimmed().isEmpty()) return std::nullopt;
  return parts.locate(store::where(&store::pce::cd_pce, store::Compare::EqualIgnoringCase, typed));
}

std::optional<store::pce> partByBarcode(const store::Table<store::pce>& parts,
                                        const QString& typed) {
  const QString wanted = typed.trimmed();
  if (wanted.isEmpty()) return std::nullopt;
  return parts.locate(store::where(&store::pce::bar_pce, store::Compare::EqualTrimmed, wanted));
}

// A blank value still leaves its label: without a brand, the text runs "POUR : " straight into "
// SERIE :".
QString partDescription(const store::pce& p) {
  return p.lib_pce.trimmed() + QStringLiteral("  POUR : ") + p.lib_mrq.trimmed() +
         QStringLiteral("  SERIE :") + p.lib_tpe.trimmed() + QStringLiteral("  MODEL : ") +
         p.lib_cat.trimmed();
}

QString lineDescription(const store::pce& p) {
  return p.lib_pce.trimmed() + QStringLiteral("  POUR  ") + p.lib_cat.trimmed() +
         QStringLiteral("  ") + p.lib_mrq.trimmed() + QStringLiteral("  ") + p.lib_tpe.trimmed();
}

}  // namespace documents
