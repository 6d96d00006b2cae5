#include "invoicing/validation_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/payment_block.h"
#include "invoicing/voucher_grids.h"
#include "invoicing/window_parts.h"
#include "store/words.h"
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
  layout->addLayout(bottom_);
  documents::PaymentNames names = documents::PaymentNames::sale();
  names.cashOnly = true;
  names.advanceLabel = QStringLiteral("Montant..................................");
  names.cashAccountLabel = QStringLiteral("Compte..................................");
  payment_ = new documents::PaymentBlock(
      store::MoneyDirection::In, names, *chain_,
      [this](bool ready) {
        if (valider_) valider_->setEnabled(ready);
      },
      this);
  layout->addWidget(payment_);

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
    payment_->reset();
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
    payment_->reset();
    fin_->setEnabled(false);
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
  // Without a cash account the amount stays at 0 and nothing can be stored.
  if (documents::accountNames(store::kCashAccount).isEmpty()) return;
  chain_->quietly([this] { payment_->begin(total(), documents::PaymentBlock::Split::CashOnly); });
}

void ValidationWindow::valider() {
  if (!ui::prompts().ask(this, QStringLiteral("Conffirmation"), question())) return;
  VoucherSale sale;
  for (const auto& b : vouchers_) sale.vouchers.push_back(b.num_bon);
  sale.lines = lines_;
  sale.payment = payment_->payment();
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
