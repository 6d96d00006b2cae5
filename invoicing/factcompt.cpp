/*
 * Invoices one voucher, picked from those for which an invoice was asked, with payment in cash.
 * Here the voucher comes first and the customer after: start() lists the vouchers, voucherChosen()
 * takes one, fin() opens the name box, and leaving that box opens the fees. chosen_ is both the
 * voucher to invoice and the mark that one is taken, so it stays set until annuler() resets it.
 */
#include "invoicing/factcompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "invoicing/voucher_grids.h"
#include "invoicing/window_parts.h"
#include "store/schema.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"

namespace invoicing {

FactcomptWindow::FactcomptWindow(QWidget* parent)
    : VoucherInvoiceWindow(QStringLiteral("factcompt"), QStringLiteral("Facture_Comptoire"),
                           parent) {
  auto* layout = new QVBoxLayout(this);
  VoucherInvoiceShape shape;
  shape.autre = false;
  shape.cashOnly = true;
  shape.beforeFees = [this](QGridLayout* boxes) {
    client_ = ui::textBox(this, "nom_cln", store::fieldWidth(&store::cln::nom_cln));
    boxes->addWidget(new QLabel(kClientLabel, this), 1, 0);
    boxes->addWidget(client_, 1, 1);
  };
  // buildBody() runs beforeFees, which creates client_; the handler and annuler() below need that
  // box, so they must come after it.
  buildBody(layout, std::move(shape));
  chain_->onLeave(client_, [this] { clientLeft(); });
  annuler();
}

void FactcomptWindow::start() {
  auto& db = ui::data();
  vouchers_->showVouchers(invoiceAskedVouchers(db.open<store::bon>()));
  vouchers_->setFocus();
}

void FactcomptWindow::annuler() {
  resetBody();
  chain_->quietly([this] {
    chosen_.reset();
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
  showLines(true);
  fin_->setFocus();
}

void FactcomptWindow::fin() {
  chain_->quietly([this] {
    vouchers_->clearVouchers();
    client_->setEnabled(true);
    client_->setFocus();
    // Disabled after the focus has moved, because Qt picks another widget by itself when the
    // focused one is disabled.
    fin_->setEnabled(false);
  });
}

void FactcomptWindow::clientLeft() {
  if (!client_->isEnabled()) return;
  openFees();
}

void FactcomptWindow::valider() {
  if (!chosen_) return;
  VoucherSale sale;
  sale.vouchers = {chosen_->num_bon};
  // The same typed text goes to the sale, the printed entry and typedName, as this window has no
  // list of registered names to choose from.
  const QString typed = client_->text();
  sale.clientName = typed;  // a registered client's when one bears it, found inside the store
  sale.cashLabel = paymentLabel;
  sale.clearInvoiceRequest = true;
  VoucherInvoicePrint print;
  print.entry.clientName = typed;
  print.typedName = typed;
  print.lastVoucher = *chosen_;
  storeAndPrint(std::move(sale), std::move(print));
}

}  // namespace invoicing
