/*
 * Gathers several vouchers of one client into a single invoice. autreFacture() fills the client
 * list, clientLeft() lists that client's vouchers, and voucherChosen() adds a voucher to chosen_
 * and its lines to lines_, two lists that must grow together. The first voucher taken locks the
 * client, so the vouchers all come from the list made for clientId_; valider() then passes them on
 * to be stored and printed.
 */
#include "invoicing/factcln.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "invoicing/voucher_grids.h"
#include "invoicing/voucher_invoice_print.h"
#include "invoicing/window_parts.h"
#include "store/filter.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"

namespace invoicing {

FactclnWindow::FactclnWindow(QWidget* parent)
    : VoucherInvoiceWindow(QStringLiteral("factcln"), QStringLiteral("Facture_Client"), parent) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  client_ = ui::listBox(this, "nom_cln");
  top->addWidget(new QLabel(kClientLabel, this));
  top->addWidget(client_, 1);
  layout->addLayout(top);
  buildBody(layout);
  chain_->onLeave(client_, [this] { clientLeft(); });
  annuler();
}

void FactclnWindow::annuler() {
  resetBody();
  chain_->quietly([this] {
    clientId_.clear();
    chosen_.clear();
    client_->clear();
    client_->setEnabled(false);
  });
}

void FactclnWindow::autreFacture() {
  annuler();
  chain_->quietly([this] {
    // The blank first entry stands for no client: it is the one selected at the start, and
    // clientLeft() lists no vouchers for it.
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
  // Everything tied to the earlier client goes before the new one is looked up, so a name that is
  // blank or not found leaves no old vouchers or lines behind.
  lines_.clear();
  chosen_.clear();
  showLines(false);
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
  vouchers_->showVouchers(clientVouchers(db.open<store::bon>(), clientId_));
}

void FactclnWindow::voucherChosen(const store::bon& voucher) {
  if (!ui::prompts().ask(this, QStringLiteral("Quitter"), kTakeVoucherQuestion)) return;
  // Chosen already goes by the voucher, so a voucher without a line is not taken twice.
  const bool taken = std::any_of(chosen_.begin(), chosen_.end(),
                                 [&](const store::bon& b) { return b.num_bon == voucher.num_bon; });
  if (taken) {
    showRefusal({kInformation, QStringLiteral("Bon déja en cours d'exploitation")});
  } else {
    auto& db = ui::data();
    const auto added = voucherLines(db.open<store::detbon>(), db.open<store::pce>(), {voucher});
    // Added to the lines already there: after voucher 12, choosing 15 gives the lines of both,
    // while choosing 12 again is refused above and leaves lines_ unchanged.
    lines_.insert(lines_.end(), added.begin(), added.end());
    chosen_.push_back(voucher);
    client_->setEnabled(false);
  }
  showLines(!chosen_.empty());
}

void FactclnWindow::valider() {
  VoucherSale sale;
  for (const auto& b : chosen_) sale.vouchers.push_back(b.num_bon);
  // Found again by name inside the store: a client deleted or renamed since is refused.
  sale.clientName = client_->currentText();
  sale.registeredClient = true;
  sale.listedClientId = clientId_;
  VoucherInvoicePrint print;
  print.entry.clientName = client_->currentText();
  // The latest choice: with 12 then 15 chosen, both go into the sale and 15 is the one given to
  // the print.
  print.lastVoucher = chosen_.back();
  storeAndPrint(std::move(sale), std::move(print));
}

}  // namespace invoicing
