/*
 * Turns cash book lines and period bounds into the named texts a report takes, so the printing
 * windows share one set of names.
 */
#include "treasury/view_rows.h"

namespace treasury {

reports::Rows cashBookRows(const std::vector<CashBookLine>& lines) {
  reports::Rows rows;
  for (const CashBookLine& l : lines) {
    rows.push_back({{QStringLiteral("date"), reports::dateText(l.date)},
                    {QStringLiteral("num"), QString::number(l.num)},
                    {QStringLiteral("op"), l.op},
                    {QStringLiteral("lib"), l.lib.trimmed()},
                    {QStringLiteral("mont"), reports::amountText(l.mont)},
                    {QStringLiteral("lib_cpt"), l.lib_cpt},
                    {QStringLiteral("vnt_cpt"), l.vnt_cpt}});
  }
  return rows;
}

// Callers add their own totals to the map returned here, under other keys than these two.
reports::Values periodValues(const QDate& from, const QDate& to) {
  return {{QStringLiteral("rdate1"), reports::dateText(from)},
          {QStringLiteral("rdate2"), reports::dateText(to)}};
}

}  // namespace treasury
