/*
 * Turns the window's lines into report rows, one for one and in the same order, with each figure
 * already formatted because a record holds only texts.
 */
#include "sales/print_lines.h"

#include "store/tables.h"

namespace sales {

reports::Rows printedRows(const std::vector<PrintedLine>& lines) {
  reports::Rows rows;
  for (const auto& l : lines) {
    rows.push_back({{QStringLiteral("cd_pce"), l.code.trimmed()},
                    {QStringLiteral("lib_pce"), store::lineName(l.name).trimmed()},
                    {QStringLiteral("qte"), QString::number(l.quantity)},
                    {QStringLiteral("pu"), reports::amountText(l.price)},
                    {QStringLiteral("rem"), reports::numberText(l.discount, 2)},
                    {QStringLiteral("tot"), reports::amountText(l.value)}});
  }
  return rows;
}

}  // namespace sales
