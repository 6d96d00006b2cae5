#include "invoicing/factcompt.h"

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
#include "store/schema.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"
#include "ui/validators.h"

namespace invoicing {

FactcomptWindow::FactcomptWindow(QWidget* parent)
    : ui::Window(QStringLiteral("factcompt"), QStringLiteral("Facture_Comptoire"), parent) {
  chain_ = new ui::FieldChain(this);
  build();
  annuler();
}

void FactcomptWindow::build() {
  auto* layout = new QVBoxLayout(this);
  vouchers_ = new VoucherGrid(this, [this](const store::bon& b) { voucherChosen(b); });
  layout->addWidget(vouchers_);
  grid_ = new LineGrid(this);
  layout->addWidget(grid_);

  auto* boxes = new QGridLayout;
  const TotalRow totalRow = addTotalRow(this, boxes, 0);
  total_ = totalRow.total;
  fin_ = totalRow.fin;
  client_ = ui::textBox(this, "nom_cln", store::fieldWidth(&store::cln::nom_cln));
  fees_ = amountBox(this, "frs_vnt");
  boxes->addWidget(new QLabel(kClientLabel, this), 1, 0);
  boxes->addWidget(client_, 1, 1);
  addAmountRow(boxes, 2, QStringLiteral("Frais"), fees_);
  layout->addLayout(boxes);
  documents::PaymentNames names = documents::PaymentNames::sale();
  names.cashOnly = true;
  names.cashAccountLabel.clear();  // the list stands beside "Numéraire"
  payment_ = new documents::PaymentBlock(
      store::MoneyDirection::In, names, *chain_,
      [this](bool ready) {
        if (valider_) valider_->setEnabled(ready);
      },
      this);
  layout->addWidget(payment_);

  const InvoiceButtons buttons = addInvoiceButtons(this, layout, false);
  valider_ = buttons.valider;
  annuler_ = buttons.annuler;

  onClick(fin_, [this] { fin(); });
  onClick(valider_, [this] { valider(); });
  onClick(annuler_, [this] { annuler(); });
  chain_->onLeave(client_, [this] { clientLeft(); });
  chain_->onLeave(fees_, [this] { feesLeft(); });
}

void FactcomptWindow::start() {
  auto& db = ui::data();
  vouchers_->showVouchers(pendingVouchers(
      db.open<store::bon>(), [](const store::bon& b) { return b.tpe_cln == 2 && b.fact == 1; }));
  vouchers_->setFocus();
}

store::Decimal FactcomptWindow::total() const { return linesTotal(lines_) + amountIn(fees_); }

void FactcomptWindow::annuler() {
  chain_->quietly([this] {
    chosen_.reset();
    lines_.clear();
    vouchers_->clearVouchers();
    grid_->clearLines();
    ui::setNumber(total_, {}, 2);
    ui::setNumber(fees_, {}, 2);
    client_->clear();
    payment_->reset();
    for (QWidget* w : std::initializer_list<QWidget*>{client_, fees_, fin_}) w->setEnabled(false);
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
  ui::setNumber(total_, linesTotal(lines_), 2);
  fin_->setEnabled(true);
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
  fees_->setEnabled(true);
}

void FactcomptWindow::feesLeft() {
  if (!fees_->isEnabled()) return;
  // A change of fees offers the account again before anything can be stored.
  ui::setNumber(total_, total(), 2);
  payment_->begin(total(), documents::PaymentBlock::Split::CashOnly);
}

void FactcomptWindow::valider() {
  auto& db = ui::data();
  VoucherSale sale;
  sale.vouchers = {chosen_->num_bon};
  sale.lines = lines_;
  const QString typed = client_->text();
  sale.clientName = typed;  // a registered client's when one bears it, found inside the store
  sale.fees = amountIn(fees_);
  sale.payment = payment_->payment();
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
