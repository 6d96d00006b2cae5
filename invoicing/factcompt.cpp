#include "invoicing/factcompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/document_frame.h"
#include "invoicing/voucher_grids.h"
#include "invoicing/voucher_invoice_print.h"
#include "invoicing/window_parts.h"
#include "store/schema.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"

namespace invoicing {

FactcomptWindow::FactcomptWindow(QWidget* parent)
    : ui::Window(QStringLiteral("factcompt"), QStringLiteral("Facture_Comptoire"), parent) {
  chain_ = new ui::FieldChain(this);
  build();
  annuler();
}

void FactcomptWindow::build() {
  auto* layout = new QVBoxLayout(this);
  VoucherLists lists;
  documents::DocumentSetup setup =
      voucherInvoiceSetup(this, lists, [this](const store::bon& b) { voucherChosen(b); });
  setup.payment.cashOnly = true;
  setup.payment.cashAccountLabel.clear();  // the list stands beside "Numéraire"
  setup.paymentRules = {};                 // no cash account: no message, nothing stored
  setup.split = [] { return documents::PaymentBlock::Split::CashOnly; };
  setup.beforeFees = [this](QGridLayout* boxes) {
    client_ = ui::textBox(this, "nom_cln", store::fieldWidth(&store::cln::nom_cln));
    boxes->addWidget(new QLabel(kClientLabel, this), 1, 0);
    boxes->addWidget(client_, 1, 1);
  };
  frame_ = new documents::DocumentFrame(
      std::move(setup), *chain_,
      [this](bool ready) {
        if (valider_) valider_->setEnabled(ready);
      },
      this);
  layout->addWidget(frame_);
  vouchers_ = lists.vouchers;
  grid_ = lists.lines;
  fin_ = frame_->finButton();

  const InvoiceButtons buttons = addInvoiceButtons(this, layout, false);
  valider_ = buttons.valider;
  annuler_ = buttons.annuler;

  onClick(fin_, [this] { fin(); });
  onClick(valider_, [this] { valider(); });
  onClick(annuler_, [this] { annuler(); });
  chain_->onLeave(client_, [this] { clientLeft(); });
}

void FactcomptWindow::start() {
  auto& db = ui::data();
  vouchers_->showVouchers(pendingVouchers(
      db.open<store::bon>(), [](const store::bon& b) { return b.tpe_cln == 2 && b.fact == 1; }));
  vouchers_->setFocus();
}

void FactcomptWindow::annuler() {
  chain_->quietly([this] {
    chosen_.reset();
    lines_.clear();
    vouchers_->clearVouchers();
    grid_->clearLines();
    frame_->reset();
    client_->clear();
    client_->setEnabled(false);
  });
}

void FactcomptWindow::voucherChosen(const store::bon& voucher) {
  // One voucher per invoice, by the voucher chosen: a voucher without a line counts too.
  if (chosen_) {
    showRefusal({kInformation, QStringLiteral("Un Bon pour une facture")});
    return;
  }
  if (!ui::prompts().ask(this, QStringLiteral("Conffirmation"), kTakeVoucherQuestion)) return;
  auto& db = ui::data();
  chosen_ = voucher;
  lines_ = voucherLines(db.open<store::detbon>(), db.open<store::pce>(), {voucher});
  grid_->showLines(lines_);
  frame_->linesTaken(linesTotal(lines_), true);
  fin_->setFocus();
}

void FactcomptWindow::fin() {
  chain_->quietly([this] {
    vouchers_->clearVouchers();
    client_->setEnabled(true);
    client_->setFocus();
    fin_->setEnabled(false);
  });
}

void FactcomptWindow::clientLeft() {
  if (!client_->isEnabled()) return;
  frame_->openFees();
}

void FactcomptWindow::valider() {
  auto& db = ui::data();
  VoucherSale sale;
  sale.vouchers = {chosen_->num_bon};
  sale.lines = lines_;
  const QString typed = client_->text();
  sale.clientName = typed;  // a registered client's when one bears it, found inside the store
  sale.fees = frame_->fees();
  sale.payment = frame_->payment();
  sale.cashLabel = paymentLabel;
  sale.clearInvoiceRequest = true;
  const auto outcome = storeVoucherSale(db, sale);
  if (outcome.refusal) {
    showRefusal(*outcome.refusal);
    return;
  }
  VoucherInvoicePrint print;
  print.sale = outcome.header;
  print.lines = lines_;
  print.entry.clientName = typed;
  print.entry.fees = sale.fees;
  print.entry.total = sale.payment.total;
  print.entry.cash = sale.payment.total;
  print.entry.cashAccount = sale.payment.cashAccount;
  print.typedName = typed;
  print.lastVoucher = *chosen_;
  // Printed once the write is done: no folder lock is held while the preview is open.
  printVoucherInvoice(db, print, this);
  annuler();
}

}  // namespace invoicing
