#include "invoicing/voucher_invoice_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "invoicing/voucher_grids.h"
#include "invoicing/window_parts.h"
#include "ui/boxes.h"
#include "ui/environment.h"
#include "ui/field_chain.h"

namespace invoicing {

VoucherInvoiceWindow::VoucherInvoiceWindow(const QString& name, const QString& caption,
                                           QWidget* parent)
    : ui::Window(name, caption, parent), chain_(new ui::FieldChain(this)) {}

void VoucherInvoiceWindow::buildBody(QVBoxLayout* layout,
                                     const std::function<void(QGridLayout*)>& beforeFees) {
  // The vouchers beside the lines they give, so the window fits a 1024x768 screen.
  auto* grids = new QHBoxLayout;
  vouchers_ = new VoucherGrid(this, [this](const store::bon& b) { voucherChosen(b); });
  grids->addWidget(vouchers_);
  grid_ = new LineGrid(this);
  grids->addWidget(grid_);
  layout->addLayout(grids);

  auto* boxes = new QGridLayout;
  const TotalRow totalRow = addTotalRow(this, boxes, 0);
  total_ = totalRow.total;
  fin_ = totalRow.fin;
  if (beforeFees) beforeFees(boxes);
  fees_ = amountBox(this, "frs_vnt");  // made after those boxes: the order of entry
  addAmountRow(boxes, 2, QStringLiteral("Frais"), fees_);
  layout->addLayout(boxes);
  payment_ = addSalePayment(this, layout, *chain_, [this](bool ready) {
    if (valider_) valider_->setEnabled(ready);
  });
  const InvoiceButtons buttons = addInvoiceButtons(this, layout);
  autre_ = buttons.autre;
  valider_ = buttons.valider;
  annuler_ = buttons.annuler;

  onClick(autre_, [this] {
    autreFacture();
    setEntryInProgress(true);
  });
  onClick(annuler_, [this] {
    setEntryInProgress(false);
    annuler();
  });
  onClick(fin_, [this] { fin(); });
  onClick(valider_, [this] { valider(); });
  chain_->onLeave(fees_, [this] { feesLeft(); });
}

void VoucherInvoiceWindow::start() { autre_->setFocus(); }

store::Decimal VoucherInvoiceWindow::total() const { return linesTotal(lines_) + amountIn(fees_); }

void VoucherInvoiceWindow::resetBody() {
  chain_->quietly([this] {
    lines_.clear();
    vouchers_->clearVouchers();
    grid_->clearLines();
    ui::setNumber(total_, {}, 2);
    ui::setNumber(fees_, {}, 2);
    fees_->setEnabled(false);
    fin_->setEnabled(false);
    payment_->reset();
    valider_->setEnabled(false);
  });
}

void VoucherInvoiceWindow::fin() {
  chain_->quietly([this] {
    vouchers_->clearVouchers();
    fees_->setEnabled(true);
    fees_->setFocus();
    fin_->setEnabled(false);
  });
}

void VoucherInvoiceWindow::feesLeft() {
  if (!fees_->isEnabled()) return;
  // Leaving the fees (again) restarts the payment from an empty cash box, "Reste" showing the
  // new total: nothing paid before the change is kept without being entered again.
  ui::setNumber(total_, total(), 2);
  payment_->reset();
  payment_->begin(total(), split());
}

bool VoucherInvoiceWindow::storeAndPrint(VoucherSale sale, VoucherInvoicePrint print) {
  auto& db = ui::data();
  sale.lines = lines_;
  sale.fees = amountIn(fees_);
  sale.payment = payment_->payment();
  const auto outcome = storeVoucherSale(db, sale);
  if (outcome.refusal) {
    showRefusal(*outcome.refusal);
    return false;
  }
  print.sale = outcome.header;
  print.lines = lines_;
  takeStoredPayment(print.entry, outcome.header, sale.payment);
  // Printed once the write is done: no folder lock is held while the preview is open.
  printVoucherInvoice(db, print, this);
  setEntryInProgress(false);
  annuler();
  autre_->setFocus();
  return true;
}

}  // namespace invoicing
