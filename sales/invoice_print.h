#pragma once

#include <vector>

#include <QString>

#include "reports/report.h"
#include "sales/print_lines.h"
#include "sales/sale_store.h"
#include "store/database.h"
#include "store/decimal.h"
#include "store/tables.h"

class QWidget;

// The sale invoice print, layout "facture": the invoice's lines and what the sale window
// shows of the sale, printed once, right after the sale is stored.
namespace sales {

// What the layout is fed: the stored sale row, the window's lines in entry order, and the
// entry as it was stored (client type and name, typed name, depot, payment, representative).
struct InvoicePrint {
  store::vnt sale;
  std::vector<PrintedLine> lines;
  SaleEntry entry;
  QString typedName;  // the walk-in client's name as typed, also when the type is "OFFICIEL"
};

// The values: the sale row (`num_vnt`, `date_vnt`, `id_cln`, `id_dpt`, `frs_vnt`, `mont_vnt`,
// `av_vnt`), `rnum_vnt` "0" (the forms' own number value, never the sale's), `chaine` as it
// stands and `rtotg`, the client (`rnom_cln`, `rtype`, `rnom_cln1`;
// `nom_cln` and `adr_cln` of the sale's client row, blank without one), `rlib_dpt`, the
// payment (`rfrs_vnt`, `rmont_vnt`, `rav_vnt`, `rlib_cpt`, `rmont_chcln`, `rnum_chcln`,
// `rdtdb_chcln`, `rreste`), the representative (`rnom_rpr`, `rcomm`, `rcin_rpr`), and the
// flags the layout's sections test: `client_enregistre`, `avec_numeraire`, `avec_cheque`,
// `avec_representant`, present only when true.
reports::Values invoiceValues(store::Database& db, const InvoicePrint& print);

// Sets `rtotg` to the sale's total, has lchif write it in words into `chaine`, and prints the
// layout "facture": preview, then the printer-choice dialog. Call it after the sale's
// Database::write has returned, so no folder lock is held while the preview is open.
void printInvoice(store::Database& db, const InvoicePrint& print, QWidget* parent);

}  // namespace sales
