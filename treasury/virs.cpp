/*
 * Entry form that moves an amount between two accounts. Choosing the source reads its balance into
 * shownBalance_, the destination must differ from the source, and the amount must fit that balance
 * before ready() is called. finish() then hands both account names and the amount to
 * storeTransfer().
 */
#include "treasury/virs.h"

#include <QComboBox>
#include <QLineEdit>

#include "treasury/fund_store.h"
#include "ui/boxes.h"
#include "ui/environment.h"

namespace treasury {

VirsWindow::VirsWindow(QWidget* parent)
    : EntryForm(QStringLiteral("virs"), QStringLiteral("Virsements"), storing(), parent) {
  source_ = list("lib_cpt");
  balance_ = shownBox("avoir");
  destination_ = list("lib_cpt1");
  amount_ = moneyBox("mont");
  addRow(QStringLiteral("Compte de sortie"), source_);
  addRow(QStringLiteral("Avoir"), balance_, QStringLiteral("DHS"));
  addRow(QStringLiteral("Compte d'entrée"), destination_);
  addRow(QStringLiteral("Montant"), amount_, QStringLiteral("DHS"));

  onChosen(source_, [this] { sourceChosen(); });
  onChosen(destination_, [this] { destinationChosen(); });
  onLeft(amount_, [this] { amountLeft(); });
  annuler();
}

void VirsWindow::clearEntry() {
  source_->clear();
  destination_->clear();
  amount_->setText(QStringLiteral("0"));
  shownBalance_ = store::Decimal();
  ui::setNumber(balance_, shownBalance_, 2);
}

QWidget* VirsWindow::firstBox() const { return source_; }

void VirsWindow::begin() {
  EntryForm::begin();
  fillAllAccounts(source_);
  fillAllAccounts(destination_);
}

void VirsWindow::sourceChosen() {
  auto& db = ui::data();
  const qint64 id = accountId(db.open<store::cpt>(), source_->currentText());
  shownBalance_ = store::accountBalance(db.open<store::reg>(), id);
  ui::setNumber(balance_, shownBalance_, 2);
  // The amount is checked here too, because the source can be changed after an amount was typed:
  // 500 typed, then a source holding 300, is refused. With the amount still at 0, only a source
  // with a negative balance is refused.
  if (amountOf(amount_) > shownBalance_) {
    refuse({store::kFundsTitle, store::kNoFundsOnAccount});
    return;
  }
  open(destination_);
}

void VirsWindow::destinationChosen() {
  // Compared without surrounding blanks, so padding cannot make one account look like two.
  if (destination_->currentText().trimmed() == source_->currentText().trimmed()) {
    warn(kSameAccount);
    return;
  }
  open(amount_);
}

void VirsWindow::amountLeft() {
  const store::Decimal amount = amountOf(amount_);
  if (amount <= 0) return;
  // Emptying the source is allowed: an amount equal to the balance passes.
  if (amount > shownBalance_) {
    refuse({store::kFundsTitle, store::kNoFundsOnAccount});
    return;
  }
  ready();
}

store::Verdict VirsWindow::finish() {
  return storeTransfer(ui::data(),
                       {source_->currentText(), destination_->currentText(), amountOf(amount_)});
}

}  // namespace treasury
