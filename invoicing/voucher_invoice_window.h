#pragma once

#include <functional>
#include <vector>

#include "documents/payment_block.h"
#include "invoicing/voucher_invoice_print.h"
#include "invoicing/voucher_sale.h"
#include "ui/window.h"

class QGridLayout;
class QPushButton;
class QVBoxLayout;

namespace documents {
class DocumentFrame;
}  // namespace documents

namespace ui {
class FieldChain;
}  // namespace ui

namespace invoicing {

class LineGrid;
class VoucherGrid;

// What differs between the invoices below the header.
struct VoucherInvoiceShape {
  // The window's own boxes on row 1 of the grid between the total and the fees.
  std::function<void(QGridLayout*)> beforeFees;
  bool autre = true;  // an "Autre Facture" button
  // The whole total in cash, shown read-only beside its account list; no cheque, no rest,
  // and no message when there is no cash account.
  bool cashOnly = false;
};

// What the invoices of vouchers share ("Facture_Client", "Facture_Camion",
// "Facture_Représentant", "Facture_Comptoire"): under the window's own header, the document
// frame on the lines taken from the vouchers (the voucher list and the line list, "Total
// Facture" with "FIN", "Frais", the payment of a sale) and the buttons "Autre Facture",
// "Valider", "Annuler". The sale is stored from the vouchers taken, then printed.
class VoucherInvoiceWindow : public ui::Window {
 protected:
  VoucherInvoiceWindow(const QString& name, const QString& caption, QWidget* parent);

  // Builds everything below the header on the layout. The derived window calls it from its
  // constructor, then its annuler().
  void buildBody(QVBoxLayout* layout, VoucherInvoiceShape shape = {});

  void start() override;

  virtual void annuler() = 0;
  virtual void autreFacture() {}
  virtual void voucherChosen(const store::bon& voucher) = 0;
  // "FIN": the voucher list emptied, the fees opened, "FIN" itself disabled.
  virtual void fin();
  // Opens the fees box.
  void openFees();
  virtual void valider() = 0;
  // How the payment may split the total.
  virtual documents::PaymentBlock::Split split() const {
    return documents::PaymentBlock::Split::Free;
  }

  // The foot back to idle: no line, total and fees 0, the fees, "FIN", the payment and
  // "Valider" disabled, both lists emptied.
  void resetBody();
  // The line list shows `lines_` and the total their sum; "FIN" enabled when `finish` says so.
  void showLines(bool finish);
  // The window's lines, fees and payment into `sale`; stored with storeVoucherSale(). A refusal
  // is shown and keeps the entry. Once written, the invoice is printed with `print` completed by
  // the stored row, the lines and the money as stored (the customer, depot, representative and
  // last voucher are the caller's), then the window goes back to idle, on "Autre Facture" when
  // it has one.
  // True when the sale was stored.
  bool storeAndPrint(VoucherSale sale, VoucherInvoicePrint print);

  ui::FieldChain* chain_;
  documents::DocumentFrame* frame_ = nullptr;
  VoucherGrid* vouchers_ = nullptr;
  LineGrid* grid_ = nullptr;
  QPushButton* fin_ = nullptr;
  QPushButton* autre_ = nullptr;    // none on a cash-only invoice
  QPushButton* valider_ = nullptr;  // made after the payment block, which tells it first
  QPushButton* annuler_ = nullptr;
  std::vector<InvoiceLine> lines_;  // the lines of the vouchers taken, in the order taken
};

}  // namespace invoicing
