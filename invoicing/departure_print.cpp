/*
 * Converts a departure sheet into the named text fields of its layout and prints it.
 * printDepartureSheet() builds the rows itself, while the truck and employee values are passed in,
 * in the form departureValues() gives.
 */
#include "invoicing/departure_print.h"

namespace invoicing {

reports::Rows departureRows(const std::vector<DepartureLine>& lines) {
  reports::Rows rows;
  for (const auto& l : lines) {
    reports::Record r;
    r[QStringLiteral("cd_pce")] = l.cd_pce.trimmed();
    r[QStringLiteral("id_dpt")] = QString::number(l.id_dpt);
    // Only the price goes through amountText(); the depot id and the quantity are whole numbers,
    // so a quantity of 12 is written as "12".
    r[QStringLiteral("pu")] = reports::amountText(l.pu);
    r[QStringLiteral("qte")] = QString::number(l.qte);
    r[QStringLiteral("lib_pce")] = l.lib_pce.trimmed();
    r[QStringLiteral("lib_mrq")] = l.lib_mrq.trimmed();
    r[QStringLiteral("lib_tpe")] = l.lib_tpe.trimmed();
    r[QStringLiteral("lib_cat")] = l.lib_cat.trimmed();
    r[QStringLiteral("cons_pce")] = l.cons_pce.trimmed();
    rows.push_back(r);
  }
  return rows;
}

reports::Values departureValues(qint64 depot, const QString& depotName, const QString& employee) {
  reports::Values v;
  v[QStringLiteral("rid_dpt")] = QString::number(depot);
  v[QStringLiteral("rlib_dpt")] = depotName.trimmed();
  v[QStringLiteral("rresp")] = employee.trimmed();
  return v;
}

void printDepartureSheet(const std::vector<DepartureLine>& lines, const reports::Values& values,
                         QWidget* parent) {
  reports::print(QStringLiteral("om"), departureRows(lines), values, parent);
}

}  // namespace invoicing
