#pragma once

#include <vector>

#include <QString>

#include "invoicing/sale_list.h"
#include "reports/report.h"

class QWidget;

// The reprint of a stored sale through the layout "vnt".
namespace invoicing {

// One row per extract line: `qte`, `pu`, `rem`, `bc`, `lib_pce`, `cd_pce`, and `tot`, the line
// value as shown, so the layout does no arithmetic.
reports::Rows reprintRows(const std::vector<SaleExtractLine>& extract);
// `rnum_vnt`, `rtotg`, `rid_cln`, `rdate`, `rnom_cln` and `chaine` as it stands.
reports::Values reprintValues(const SaleChoice& sale, const QString& clientName);
// Has lchif write the sale's total in words into `chaine`, then prints the layout "vnt":
// preview, then the printer-choice dialog.
void printSale(const SaleChoice& sale, const QString& clientName,
               const std::vector<SaleExtractLine>& extract, QWidget* parent);

}  // namespace invoicing
