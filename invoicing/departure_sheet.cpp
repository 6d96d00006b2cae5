/*
 * Joins a depot's stock lots with the parts they refer to, collecting the lots first so that their
 * parts can be looked up by code in one go.
 */
#include "invoicing/departure_sheet.h"

#include "documents/part_lookup.h"
#include "store/filter.h"

namespace invoicing {

std::vector<DepartureLine> departureLines(const store::Table<store::stk>& lots,
                                          const store::Table<store::pce>& parts, qint64 depot) {
  std::vector<store::stk> held;
  lots.forEach(store::where(&store::stk::id_dpt, depot) &&
                   store::where(&store::stk::qte, store::Compare::Greater, 0),
               [&](qint64, const store::stk& l) {
                 held.push_back(l);
                 return true;
               });
  std::vector<QString> codes;
  for (const auto& l : held) codes.push_back(l.cd_pce);
  const documents::PartsByCode named(parts, codes);
  std::vector<DepartureLine> sheet;
  for (const auto& l : held) {
    // find() gives null for a code without a part. The part's texts are copied into the line,
    // since named is gone once the function returns.
    const store::pce* part = named.find(l.cd_pce);
    if (!part) continue;
    sheet.push_back({l.cd_pce, l.id_dpt, l.pu, l.qte, part->lib_pce, part->lib_mrq, part->lib_tpe,
                     part->lib_cat, part->cons_pce});
  }
  return sheet;
}

}  // namespace invoicing
