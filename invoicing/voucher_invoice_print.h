#pragma once

#include <optional>
#include <vector>

#include "documents/payment.h"
#include "invoicing/voucher_sale.h"
#include "reports/report.h"
#include "sales/invoice_print.h"
#include "store/database.h"
#include "store/tables.h"

class QWidget;

// The invoice of a sale made from vouchers: the layout "facture" fed as for a direct sale,
// each line also carrying its voucher and order number.
namespace invoicing {

struct VoucherInvoicePrint {
  store::vnt sale;
  std::vector<InvoiceLine> lines;
  sales::SaleEntry entry;  // client type and name, fees, total and payment as stored
  QString typedName;
  store::bon lastVoucher;           // the voucher chosen last
  std::optional<store::dpt> truck;  // the truck of a truck voucher: `lib_dpt`, `adr_dpt`, `tpe_dpt`
};

// The money of the print's entry as the store took it: fees and total of the stored row, the
// payment's cash, account and cheque, and the rest they leave.
void takeStoredPayment(sales::SaleEntry& entry, const store::vnt& sale,
                       const documents::Payment& payment);

// The line table as printed: `cd_pce`, `lib_pce`, `qte`, `pu`, `rem`, `tot`, `num_bon`, `BC`.
reports::Rows invoiceRows(const std::vector<InvoiceLine>& lines);
// The direct sale invoice's values, `rnum_bon`, `rdate_bon`, `rbc` of the last voucher, and the
// truck's row when there is one.
reports::Values voucherInvoiceValues(store::Database& db, const VoucherInvoicePrint& print);
// `rtotg` = the sale's total, lchif, then the layout "facture". Call it after the write.
void printVoucherInvoice(store::Database& db, const VoucherInvoicePrint& print, QWidget* parent);

}  // namespace invoicing
