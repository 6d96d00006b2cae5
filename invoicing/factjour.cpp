#include "invoicing/factjour.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "invoicing/voucher_grids.h"
#include "invoicing/window_parts.h"
#include "store/clock.h"
#include "store/text.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"

namespace invoicing {

namespace {

const QString kQuestion = QStringLiteral("Voulez-Vous vraiment exploiter cette journée...?");

}  // namespace

FactjourWindow::FactjourWindow(QWidget* parent)
    : ui::Window(QStringLiteral("factjour"), QStringLiteral("Facture_Jour"), parent) {
  chain_ = new ui::FieldChain(this);
  build();
  annuler();
}

void FactjourWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  day_ = ui::textBox(this, "journee", 10);
  day_->setPlaceholderText(QStringLiteral("jj/mm/aaaa"));
  top->addWidget(new QLabel(QStringLiteral("Journée du.................................."), this), 0, 0);
  top->addWidget(day_, 0, 1);
  layout->addLayout(top);

  grid_ = new LineGrid(this);
  layout->addWidget(grid_);

  auto* bottom = new QGridLayout;
  total_ = ui::shownBox(this, "mont_vnt");
  cash_ = ui::shownBox(this, "av_vnt");
  account_ = ui::listBox(this, "lib_cpt");
  fin_ = ui::namedButton(this, "fin", QStringLiteral("FIN"));
  addAmountRow(bottom, 0, kTotalLabel, total_);
  bottom->addWidget(fin_, 0, 3);
  addAmountRow(bottom, 1, QStringLiteral("Montant.................................."), cash_);
  bottom->addWidget(new QLabel(QStringLiteral("Compte.................................."), this), 2, 0);
  bottom->addWidget(account_, 2, 1);
  layout->addLayout(bottom);

  const InvoiceButtons buttons = addInvoiceButtons(this, layout);
  autre_ = buttons.autre;
  valider_ = buttons.valider;
  annuler_ = buttons.annuler;

  onClick(autre_, [this] { autreFacture(); });
  onClick(annuler_, [this] { annuler(); });
  onClick(fin_, [this] { fin(); });
  onClick(valider_, [this] { valider(); });
  chain_->onLeave(day_, [this] { dayLeft(); });
  chain_->onLeave(account_, [this] { accountChosen(); });
  onChoice(account_, [this] { accountChosen(); });
}

void FactjourWindow::start() { autre_->setFocus(); }

void FactjourWindow::annuler() {
  chain_->quietly([this] {
    vouchers_.clear();
    lines_.clear();
    grid_->clearLines();
    ui::setNumber(total_, {}, 2);
    ui::setNumber(cash_, {}, 2);
    account_->clear();
    account_->setEnabled(false);
    day_->clear();
    day_->setEnabled(false);
    fin_->setEnabled(false);
    valider_->setEnabled(false);
  });
}

void FactjourWindow::autreFacture() {
  annuler();
  day_->setEnabled(true);
  day_->setFocus();
}

void FactjourWindow::dayLeft() {
  if (!day_->isEnabled()) return;
  const auto day = store::parseDateText(day_->text());
  auto& db = ui::data();
  vouchers_.clear();
  if (day) {
    vouchers_ = pendingVouchers(db.open<store::bon>(), [&](const store::bon& b) {
      return b.tpe_cln == 2 && b.date_bon == *day;
    });
  }
  lines_ = voucherLines(db.open<store::detbon>(), db.open<store::pce>(), vouchers_);
  const bool found = !vouchers_.empty();
  grid_->showLines(lines_);
  ui::setNumber(total_, linesTotal(lines_), 2);
  fin_->setEnabled(found);
  if (found) {
    fin_->setFocus();
    day_->setEnabled(false);
  }
}

void FactjourWindow::fin() {
  chain_->quietly([this] {
    fin_->setEnabled(false);
    if (!offerCashAccounts(account_)) return;
    account_->setEnabled(true);
    ui::setNumber(cash_, linesTotal(lines_), 2);
    account_->setFocus();
  });
}

void FactjourWindow::accountChosen() {
  if (!account_->isEnabled() || account_->currentText().isEmpty()) return;
  valider_->setEnabled(true);
}

void FactjourWindow::valider() {
  if (!ui::prompts().ask(this, QStringLiteral("Conffirmation"), kQuestion)) return;
  VoucherSale sale;
  for (const auto& b : vouchers_) sale.vouchers.push_back(b.num_bon);
  sale.lines = lines_;
  sale.payment.total = linesTotal(lines_);
  sale.payment.advance = sale.payment.total;
  sale.payment.cashAccount = account_->currentText();
  sale.cashLabel = [](qint64) { return dayTakingsLabel(); };
  const auto outcome = storeVoucherSale(ui::data(), sale);
  if (outcome.refusal) {
    showRefusal(*outcome.refusal);
    return;
  }
  annuler();
  autre_->setFocus();
}

}  // namespace invoicing
