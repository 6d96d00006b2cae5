/*
 * Builds the common part of the voucher invoices and runs their final store and print. Derived
 * windows choose the vouchers, fill lines_ and call showLines(); their valider() can then hand a
 * partly filled sale and print to storeAndPrint(). That method completes both from lines_ and the
 * frame, stores, prints and returns the window to idle. buildBody() has to run before the other
 * methods, since it creates the widgets they use.
 */
#include "invoicing/voucher_invoice_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/document_frame.h"
#include "invoicing/voucher_grids.h"
#include "invoicing/window_parts.h"
#include "sales/sale_store.h"
#include "ui/environment.h"
#include "ui/field_chain.h"

namespace invoicing {

VoucherInvoiceWindow::VoucherInvoiceWindow(const QString& name, const QString& caption,
                                           QWidget* parent)
    : ui::Window(name, caption, parent), chain_(new ui::FieldChain(this)) {}

void VoucherInvoiceWindow::buildBody(QVBoxLayout* layout, VoucherInvoiceShape shape) {
  documents::DocumentSetup setup;
  setup.direction = store::MoneyDirection::In;
  setup.totalBox = QStringLiteral("mont_vnt");
  setup.feesBox = QStringLiteral("frs_vnt");
  setup.totalLabel = kTotalLabel;
  setup.payment = documents::PaymentNames::sale();
  setup.paymentRules.noCashAccount = sales::kNoCashAccount;
  setup.takenLines = [this](QWidget* parent) {
    // The vouchers beside the lines they give, so the window fits a 1024x768 screen.
    auto* lists = new QWidget(parent);
    auto* row = new QHBoxLayout(lists);
    row->setContentsMargins(0, 0, 0, 0);
    vouchers_ = new VoucherGrid(this, [this](const store::bon& b) { voucherChosen(b); });
    row->addWidget(vouchers_);
    grid_ = new LineGrid(this);
    row->addWidget(grid_);
    return lists;
  };
  if (shape.cashOnly) {
    setup.payment.cashOnly = true;
    setup.payment.cashAccountLabel.clear();  // the list stands beside "Numéraire"
    // Resets the rules set above, including the message for a missing cash account.
    setup.paymentRules = {};
    setup.split = [] { return documents::PaymentBlock::Split::CashOnly; };
  } else {
    setup.split = [this] { return split(); };
  }
  // Only this member is moved out of shape; shape.autre is still read further down.
  setup.beforeFees = std::move(shape.beforeFees);
  frame_ = new documents::DocumentFrame(
      std::move(setup), *chain_,
      [this](bool ready) {
        if (valider_) valider_->setEnabled(ready);
      },
      this);
  layout->addWidget(frame_);
  fin_ = frame_->finButton();
  const InvoiceButtons buttons = addInvoiceButtons(this, layout, shape.autre);
  autre_ = buttons.autre;
  valider_ = buttons.valider;
  annuler_ = buttons.annuler;

  if (autre_) {
    onClick(autre_, [this] {
      autreFacture();
      // Set after autreFacture(), so the entry counts as in progress even if the derived window
      // clears itself there.
      setEntryInProgress(true);
    });
  }
  onClick(annuler_, [this] {
    // The entry is ended here because annuler() belongs to the derived window and is not relied on
    // to do it.
    setEntryInProgress(false);
    annuler();
  });
  onClick(fin_, [this] { fin(); });
  onClick(valider_, [this] { valider(); });
}

void VoucherInvoiceWindow::start() { autre_->setFocus(); }

void VoucherInvoiceWindow::resetBody() {
  chain_->quietly([this] {
    lines_.clear();
    vouchers_->clearVouchers();
    grid_->clearLines();
    frame_->reset();
    valider_->setEnabled(false);
  });
}

void VoucherInvoiceWindow::showLines(bool finish) {
  grid_->showLines(lines_);
  frame_->linesTaken(linesTotal(lines_), finish);
}

void VoucherInvoiceWindow::openFees() { frame_->openFees(); }

void VoucherInvoiceWindow::fin() {
  chain_->quietly([this] {
    vouchers_->clearVouchers();
    frame_->openFees();
    fin_->setEnabled(false);
  });
}

bool VoucherInvoiceWindow::storeAndPrint(VoucherSale sale, VoucherInvoicePrint print) {
  auto& db = ui::data();
  // Overwrites whatever lines, fees and payment the caller put in sale; the vouchers and the
  // client remain the caller's.
  sale.lines = lines_;
  sale.fees = frame_->fees();
  sale.payment = frame_->payment();
  const auto outcome = storeVoucherSale(db, sale);
  if (outcome.refusal) {
    showRefusal(*outcome.refusal);
    // Nothing has been cleared at this point, so the user can correct the entry and validate
    // again.
    return false;
  }
  // The row as written, which carries the number given to the sale.
  print.sale = outcome.header;
  print.lines = lines_;
  takeStoredPayment(print.entry, outcome.header, sale.payment);
  // Printed once the write is done: no folder lock is held while the preview is open.
  printVoucherInvoice(db, print, this);
  setEntryInProgress(false);
  // Comes after the print is filled and shown, because the derived window's clearing may empty
  // lines_.
  annuler();
  if (autre_) autre_->setFocus();
  return true;
}

}  // namespace invoicing
