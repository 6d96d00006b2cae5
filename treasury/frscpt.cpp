/*
 * Takes a bank fee in three steps, tax text, amount and bank account, and stores it through
 * storeBankFee(). Choosing the account tests its balance before "Valider" is enabled.
 */
#include "treasury/frscpt.h"

#include <QComboBox>
#include <QLineEdit>

#include "treasury/expense_store.h"
#include "ui/environment.h"

namespace treasury {

FrscptWindow::FrscptWindow(QWidget* parent)
    : EntryForm(QStringLiteral("frscpt"), QStringLiteral("Taxes_Compte"), storing(), parent) {
  tax_ = textBox("taxe", 120);
  amount_ = moneyBox("mont");
  bank_ = list("lib_cpt");
  addRow(QStringLiteral("Taxe"), tax_);
  addRow(QStringLiteral("Montant"), amount_, QStringLiteral("DHS"));
  addRow(QStringLiteral("Compte"), bank_);

  onLeft(tax_, [this] { open(amount_); });
  onLeft(amount_, [this] {
    // With an amount of 0 or less, or no bank account to list, the list stays disabled and the
    // entry goes no further.
    if (amountOf(amount_) > 0) fillKindList(bank_, store::kBankAccount);
  });
  onChosen(bank_, [this] {
    // A refusal leaves "Valider" disabled. storeBankFee() tests the balance again, as it may have
    // changed by then.
    if (fundsPass(bank_, amountOf(amount_), store::FundsMessage::Bank)) ready();
  });
  annuler();
}

void FrscptWindow::clearEntry() {
  tax_->clear();
  amount_->clear();
  bank_->clear();
}

QWidget* FrscptWindow::firstBox() const { return tax_; }

store::Verdict FrscptWindow::finish() {
  return storeBankFee(ui::data(), {amountOf(amount_), bank_->currentText()});
}

}  // namespace treasury
