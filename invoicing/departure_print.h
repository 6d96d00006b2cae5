#pragma once

#include <vector>

#include "invoicing/departure_sheet.h"
#include "reports/report.h"

class QWidget;

// The print of a truck's departure sheet, layout "om".
namespace invoicing {

// The sheet's rows as the layout shows them: `cd_pce`, `id_dpt`, `pu`, `qte`, `lib_pce`,
// `lib_mrq`, `lib_tpe`, `lib_cat`, `cons_pce`.
reports::Rows departureRows(const std::vector<DepartureLine>& lines);
// The window's values: the truck's `rid_dpt` and `rlib_dpt` (as shown in the list), the
// employee in charge `rresp` (his surname as shown).
reports::Values departureValues(qint64 depot, const QString& depotName, const QString& employee);

// Prints the layout "om": preview, then the printer-choice dialog.
void printDepartureSheet(const std::vector<DepartureLine>& lines, const reports::Values& values,
                         QWidget* parent);

}  // namespace invoicing
