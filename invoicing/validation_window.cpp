#include "invoicing/validation_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "invoicing/voucher_grids.h"
#include "invoicing/window_parts.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"

namespace invoicing {

ValidationWindow::ValidationWindow(const QString& name, const QString& caption, bool autre,
                                   QWidget* parent)
    : ui::Window(name, caption, parent) {
  chain_ = new ui::FieldChain(this);
  build(autre);
}

void ValidationWindow::build(bool autre) {
  auto* layout = new QVBoxLayout(this);
  top_ = new QGridLayout;
  layout->addLayout(top_);

  grid_ = new LineGrid(this);
  layout->addWidget(grid_);

  bottom_ = new QGridLayout;
  const TotalRow totalRow = addTotalRow(this, bottom_, 0);
  total_ = totalRow.total;
  fin_ = totalRow.fin;
  cash_ = ui::shownBox(this, "av_vnt");
  account_ = ui::listBox(this, "lib_cpt");
  addAmountRow(bottom_, 2, QStringLiteral("Montant.................................."), cash_);
  bottom_->addWidget(new QLabel(QStringLiteral("Compte.................................."), this),
                     3, 0);
  bottom_->addWidget(account_, 3, 1);
  layout->addLayout(bottom_);

  const InvoiceButtons buttons = addInvoiceButtons(this, layout, autre);
  autre_ = buttons.autre;
  valider_ = buttons.valider;
  annuler_ = buttons.annuler;
  if (autre_) {
    onClick(autre_, [this] {
      annuler();
      setEntryInProgress(true);
      startChoice();
    });
  }
  onClick(annuler_, [this] { annuler(); });
  onClick(fin_, [this] { fin(); });
  onClick(valider_, [this] { valider(); });
  // The account shown counts as chosen when the list is left: Tab on it reaches "Valider".
  chain_->onChoice(
      account_, [this] { accountChosen(); }, ui::FieldChain::Leaving::Chooses);
}

store::Decimal ValidationWindow::total() const { return linesTotal(lines_); }

bool ValidationWindow::load(std::vector<store::bon> vouchers) {
  auto& db = ui::data();
  vouchers_ = std::move(vouchers);
  lines_ = voucherLines(db.open<store::detbon>(), db.open<store::pce>(), vouchers_);
  const bool found = !vouchers_.empty();
  if (found) setEntryInProgress(true);
  chain_->quietly([&] {
    grid_->showLines(lines_);
    ui::setNumber(total_, total(), 2);
    ui::setNumber(cash_, {}, 2);
    account_->clear();
    account_->setEnabled(false);
    valider_->setEnabled(false);
    fin_->setEnabled(found);
  });
  return found;
}

void ValidationWindow::annuler() {
  setEntryInProgress(false);
  chain_->quietly([this] {
    vouchers_.clear();
    lines_.clear();
    grid_->clearLines();
    ui::setNumber(total_, {}, 2);
    ui::setNumber(cash_, {}, 2);
    account_->clear();
    account_->setEnabled(false);
    fin_->setEnabled(false);
    valider_->setEnabled(false);
    clearChoice();
  });
}

void ValidationWindow::fin() {
  chain_->quietly([this] {
    fin_->setEnabled(false);
    afterFin();
  });
}

void ValidationWindow::offerAccounts() {
  chain_->quietly([this] {
    if (!offerCashAccounts(account_)) return;
    account_->setEnabled(true);
    ui::setNumber(cash_, total(), 2);
    account_->setFocus();
  });
}

void ValidationWindow::accountChosen() {
  if (!account_->isEnabled() || account_->currentText().isEmpty()) return;
  valider_->setEnabled(true);
}

void ValidationWindow::valider() {
  if (!ui::prompts().ask(this, QStringLiteral("Conffirmation"), question())) return;
  VoucherSale sale;
  for (const auto& b : vouchers_) sale.vouchers.push_back(b.num_bon);
  sale.lines = lines_;
  sale.payment.total = total();
  sale.payment.advance = sale.payment.total;
  sale.payment.cashAccount = account_->currentText();
  sale.cashLabel = [this](qint64 n) { return cashLabel(n); };
  sale.commission = commission();
  sale.representativeName = representativeName();
  const auto outcome = storeVoucherSale(ui::data(), sale);
  if (outcome.refusal) {
    showRefusal(*outcome.refusal);
    return;
  }
  annuler();
  if (autre_) autre_->setFocus();
}

}  // namespace invoicing
