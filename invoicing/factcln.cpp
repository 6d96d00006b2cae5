#include "invoicing/factcln.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/payment_block.h"
#include "invoicing/voucher_grids.h"
#include "invoicing/voucher_invoice_print.h"
#include "invoicing/window_parts.h"
#include "sales/sale_rules.h"
#include "store/filter.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"

namespace invoicing {

FactclnWindow::FactclnWindow(QWidget* parent)
    : ui::Window(QStringLiteral("factcln"), QStringLiteral("Facture_Client"), parent) {
  chain_ = new ui::FieldChain(this);
  build();
  annuler();
}

void FactclnWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  client_ = ui::listBox(this, "nom_cln");
  top->addWidget(new QLabel(kClientLabel, this));
  top->addWidget(client_, 1);
  layout->addLayout(top);
  vouchers_ = new VoucherGrid(this, [this](const store::bon& b) { voucherChosen(b); });
  layout->addWidget(vouchers_);
  grid_ = new LineGrid(this);
  layout->addWidget(grid_);

  auto* boxes = new QGridLayout;
  const TotalRow totalRow = addTotalRow(this, boxes, 0);
  total_ = totalRow.total;
  fin_ = totalRow.fin;
  fees_ = amountBox(this, "frs_vnt");
  addAmountRow(boxes, 1, QStringLiteral("Frais"), fees_);
  layout->addLayout(boxes);
  payment_ = addSalePayment(this, layout, *chain_, [this](bool ready) {
    if (valider_) valider_->setEnabled(ready);
  });
  const InvoiceButtons buttons = addInvoiceButtons(this, layout);
  autre_ = buttons.autre;
  valider_ = buttons.valider;
  annuler_ = buttons.annuler;

  onClick(autre_, [this] { autreFacture(); });
  onClick(annuler_, [this] { annuler(); });
  onClick(fin_, [this] { fin(); });
  onClick(valider_, [this] { valider(); });
  chain_->onLeave(client_, [this] { clientLeft(); });
  chain_->onLeave(fees_, [this] { feesLeft(); });
}

void FactclnWindow::start() { autre_->setFocus(); }

store::Decimal FactclnWindow::total() const { return linesTotal(lines_) + amountIn(fees_); }

void FactclnWindow::annuler() {
  chain_->quietly([this] {
    clientId_.clear();
    chosen_.clear();
    lines_.clear();
    vouchers_->clearVouchers();
    grid_->clearLines();
    client_->clear();
    client_->setEnabled(false);
    total_->setText(moneyText({}));
    fees_->setText(moneyText({}));
    fees_->setEnabled(false);
    fin_->setEnabled(false);
    payment_->reset();
    valider_->setEnabled(false);
  });
}

void FactclnWindow::autreFacture() {
  annuler();
  chain_->quietly([this] {
    client_->addItem(QString());
    for (const QString& name : ui::data().open<store::cln>().column(&store::cln::nom_cln))
      client_->addItem(name.trimmed());
    client_->setCurrentIndex(0);
    client_->setEnabled(true);
    client_->setFocus();
  });
}

void FactclnWindow::clientLeft() {
  if (!client_->isEnabled()) return;
  auto& db = ui::data();
  lines_.clear();
  chosen_.clear();
  grid_->showLines(lines_);
  total_->setText(moneyText({}));
  clientId_.clear();
  const QString name = client_->currentText();
  if (!name.trimmed().isEmpty()) {
    const auto client = db.open<store::cln>().locate(
        store::where(&store::cln::nom_cln, store::Compare::EqualTrimmed, name));
    if (client) clientId_ = client->id_cln;
  }
  if (clientId_.trimmed().isEmpty()) {
    vouchers_->clearVouchers();
    return;
  }
  vouchers_->showVouchers(pendingVouchers(db.open<store::bon>(), [&](const store::bon& b) {
    return b.tpe_cln == 1 && b.id_cln.trimmed() == clientId_.trimmed();
  }));
}

void FactclnWindow::voucherChosen(const store::bon& voucher) {
  if (!ui::prompts().ask(this, QStringLiteral("Quitter"), kTakeVoucherQuestion)) return;
  // Chosen already goes by the voucher, so a voucher without a line is not taken twice.
  const bool taken = std::any_of(chosen_.begin(), chosen_.end(), [&](const store::bon& b) {
    return b.num_bon == voucher.num_bon;
  });
  if (taken) {
    showRefusal({kInformation, QStringLiteral("Bon déja en cours d'exploitation")});
  } else {
    auto& db = ui::data();
    const auto added = voucherLines(db.open<store::detbon>(), db.open<store::pce>(), {voucher});
    lines_.insert(lines_.end(), added.begin(), added.end());
    chosen_.push_back(voucher);
    fin_->setEnabled(true);
    client_->setEnabled(false);
  }
  grid_->showLines(lines_);
  total_->setText(moneyText(linesTotal(lines_)));
}

void FactclnWindow::fin() {
  chain_->quietly([this] {
    vouchers_->clearVouchers();
    fees_->setEnabled(true);
    fees_->setFocus();
    fin_->setEnabled(false);
  });
}

void FactclnWindow::feesLeft() {
  if (!fees_->isEnabled()) return;
  // Leaving the fees (again) restarts the payment from an empty cash box, "Reste" showing the
  // new total: nothing paid before the change is kept without being entered again.
  total_->setText(moneyText(total()));
  payment_->reset();
  payment_->begin(total());
}

void FactclnWindow::valider() {
  auto& db = ui::data();
  const documents::Payment p = payment_->payment();
  VoucherSale sale;
  for (const auto& b : chosen_) sale.vouchers.push_back(b.num_bon);
  sale.lines = lines_;
  sale.clientId = clientId_;
  sale.fees = amountIn(fees_);
  sale.payment = p;
  const auto outcome = storeVoucherSale(db, sale);
  if (outcome.refusal) {
    showRefusal(*outcome.refusal);
    return;
  }
  VoucherInvoicePrint print;
  print.sale = outcome.header;
  print.lines = lines_;
  print.entry = storedEntry(outcome.header, p);
  print.entry.clientName = client_->currentText();
  print.lastVoucher = chosen_.back();
  // Printed once the write is done: no folder lock is held while the preview is open.
  printVoucherInvoice(db, print, this);
  annuler();
  autre_->setFocus();
}

}  // namespace invoicing
