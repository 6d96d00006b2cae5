#pragma once

#include <vector>

#include <QString>

#include "reports/report.h"
#include "sales/print_lines.h"
#include "store/database.h"
#include "store/tables.h"

class QWidget;

// The voucher print, layout "bon": the lines of a voucher just stored, of any of the four
// kinds, with the voucher row, its total in words, the current user and its party.
namespace sales {

struct VoucherPrint {
  store::bon voucher;  // the stored row
  std::vector<PrintedLine> lines;
  QString clientName;          // kind 1: as chosen
  QString depotName;           // kinds 3 and 4: as chosen
  QString representativeName;  // kind 4: as chosen
};

// The values: the voucher row (`num_bon`, `date_bon`, `tpe_cln`, `id_dpt`, `id_cln`, `cin_rpr`,
// `bc`, `mont_bon`, `fact`), `chaine` as it stands, `rmont_bon`, `rlogin`, `ruser`, and only for
// the kinds that have them: the client (`rnom_cln`, `nom_cln`, `adr_cln`, `rbc`; kind 1), the
// depot (`rlib_dpt`, `lib_dpt`, `adr_dpt`; kinds 3 and 4) and the representative (`rnom_rpr`,
// `nom_rpr`, `prenom_rpr`; kind 4). The layout's sections test those party values.
reports::Values voucherValues(store::Database& db, const VoucherPrint& print);

// Sets `rtotg` to the voucher's total, has lchif write it into `chaine`, and prints the layout
// "bon": preview, then the printer-choice dialog. Call it after the voucher's Database::write
// has returned.
void printVoucher(store::Database& db, const VoucherPrint& print, QWidget* parent);

}  // namespace sales
