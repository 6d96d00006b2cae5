/*
 * Prepares the data of an invoice made from vouchers and sends it to the report. The rows and
 * values of a direct sale are built first by the sales code, then extended with the voucher, order
 * and truck fields.
 */
#include "invoicing/voucher_invoice_print.h"

#include "sales/print_lines.h"
#include "shell/amount_in_words.h"

namespace invoicing {

namespace {

sales::InvoicePrint asSalePrint(const VoucherInvoicePrint& print) {
  // Initialised by position, so the order must follow the members of sales::InvoicePrint.
  return {print.sale, {}, print.entry, print.typedName};
}

}  // namespace

void takeStoredPayment(sales::SaleEntry& e, const store::vnt& sale,
                       const documents::Payment& payment) {
  e.fees = sale.frs_vnt;
  e.payment = payment;
  // Set after the whole payment is copied, which would otherwise overwrite the stored total with
  // the one from the screen.
  e.payment.total = sale.mont_vnt;
}

reports::Rows invoiceRows(const std::vector<InvoiceLine>& lines) {
  std::vector<sales::PrintedLine> printed;
  for (const auto& l : lines) printed.push_back({l.cd_pce, l.lib_pce, l.qte, l.pu, l.rem, l.tot});
  reports::Rows rows = sales::printedRows(printed);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Rows are matched to lines by position: printedRows() has to give one row per line, in the
    // same order.
    auto& row = rows[static_cast<qsizetype>(i)];
    row[QStringLiteral("num_bon")] = QString::number(lines[i].num_bon);
    row[QStringLiteral("BC")] = lines[i].bc.trimmed();
  }
  return rows;
}

reports::Values voucherInvoiceValues(store::Database& db, const VoucherInvoicePrint& print) {
  reports::Values v = sales::invoiceValues(db, asSalePrint(print));
  v[QStringLiteral("rnum_bon")] = QString::number(print.lastVoucher.num_bon);
  v[QStringLiteral("rdate_bon")] = reports::dateText(print.lastVoucher.date_bon);
  v[QStringLiteral("rbc")] = print.lastVoucher.bc.trimmed();
  v[QStringLiteral("avec_bons")] = QStringLiteral("1");  // the voucher columns of the lines
  // For other sales the three depot values stay as sales::invoiceValues() left them.
  if (print.truck) {
    v[QStringLiteral("lib_dpt")] = print.truck->lib_dpt.trimmed();
    v[QStringLiteral("adr_dpt")] = print.truck->adr_dpt.trimmed();
    v[QStringLiteral("tpe_dpt")] = print.truck->tpe_dpt.trimmed();
  }
  return v;
}

void printVoucherInvoice(store::Database& db, const VoucherInvoicePrint& print, QWidget* parent) {
  shell::setRtotg(print.sale.mont_vnt);
  shell::lchif();
  reports::print(QStringLiteral("facture"), invoiceRows(print.lines),
                 voucherInvoiceValues(db, print), parent);
}

}  // namespace invoicing
