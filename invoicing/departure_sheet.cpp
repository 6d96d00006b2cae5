#include "invoicing/departure_sheet.h"

#include <optional>
#include <unordered_map>

#include "store/filter.h"

namespace invoicing {

namespace {

QString partKey(const QString& code) { return code.trimmed().toUpper(); }

}  // namespace

std::vector<DepartureLine> departureLines(const store::Table<store::stk>& lots,
                                          const store::Table<store::pce>& parts, qint64 depot) {
  std::vector<store::stk> held;
  lots.forEach(store::where(&store::stk::id_dpt, depot) &&
                   store::where(&store::stk::qte, store::Compare::Greater, 0),
               [&](qint64, const store::stk& l) {
                 held.push_back(l);
                 return true;
               });
  std::unordered_map<QString, std::optional<store::pce>> named;  // part key -> its part
  for (const auto& l : held) named.emplace(partKey(l.cd_pce), std::nullopt);
  std::size_t left = named.size();
  if (left > 0) {
    parts.forEach({}, [&](qint64, const store::pce& p) {
      const auto it = named.find(partKey(p.cd_pce));
      if (it != named.end() && !it->second) {
        it->second = p;
        --left;
      }
      return left > 0;
    });
  }
  std::vector<DepartureLine> sheet;
  for (const auto& l : held) {
    const auto& part = named[partKey(l.cd_pce)];
    if (!part) continue;
    sheet.push_back({l.cd_pce, l.id_dpt, l.pu, l.qte, part->lib_pce, part->lib_mrq,
                     part->lib_tpe, part->lib_cat, part->cons_pce});
  }
  return sheet;
}

}  // namespace invoicing
