/*
 * Turns stock lines and part records into rows of named texts for the report layouts. Each input
 * gives one row in the same order, so sorting and filtering belong to the caller, and an empty
 * input gives no rows. The names are the link to the layouts: renaming one here means renaming it
 * there.
 */
#include "purchasing/stock_rows.h"

namespace purchasing {

namespace {

// Passes through Decimal so that quantities get the same report formatting as prices, with no
// decimals.
QString whole(qint64 n) { return reports::numberText(store::Decimal(n), 0); }

}  // namespace

reports::Rows stockRows(const std::vector<StockLine>& lines) {
  reports::Rows rows;
  rows.reserve(static_cast<qsizetype>(lines.size()));
  for (const StockLine& l : lines) {
    // The depot's identifier is written as plain digits, without the report's number formatting.
    rows.push_back({{QStringLiteral("cd_pce"), l.cd_pce.trimmed()},
                    {QStringLiteral("id_dpt"), QString::number(l.id_dpt)},
                    {QStringLiteral("pu"), reports::numberText(l.pu, 2)},
                    {QStringLiteral("qte"), whole(l.qte)},
                    {QStringLiteral("lib_pce"), l.lib_pce.trimmed()},
                    {QStringLiteral("lib_mrq"), l.lib_mrq.trimmed()},
                    {QStringLiteral("lib_tpe"), l.lib_tpe.trimmed()},
                    {QStringLiteral("lib_cat"), l.lib_cat.trimmed()},
                    {QStringLiteral("cons_pce"), l.cons_pce.trimmed()},
                    {QStringLiteral("lib_dpt"), l.lib_dpt.trimmed()}});
  }
  return rows;
}

reports::Rows reserveRows(const std::vector<store::pce>& parts) {
  reports::Rows rows;
  rows.reserve(static_cast<qsizetype>(parts.size()));
  for (const store::pce& p : parts) {
    // These rows describe a part, not a lot, so they carry no depot or price.
    rows.push_back({{QStringLiteral("cd_pce"), p.cd_pce.trimmed()},
                    {QStringLiteral("lib_pce"), p.lib_pce.trimmed()},
                    {QStringLiteral("lib_mrq"), p.lib_mrq.trimmed()},
                    {QStringLiteral("lib_tpe"), p.lib_tpe.trimmed()},
                    {QStringLiteral("lib_cat"), p.lib_cat.trimmed()},
                    {QStringLiteral("cons_pce"), p.cons_pce.trimmed()},
                    {QStringLiteral("bar_pce"), p.bar_pce.trimmed()},
                    {QStringLiteral("min_pce"), whole(p.min_pce)},
                    {QStringLiteral("qte"), whole(p.qte)}});
  }
  return rows;
}

}  // namespace purchasing
