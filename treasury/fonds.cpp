/*
 * Chains three boxes: a positive amount fills and opens the account list, a chosen account opens
 * the remark, and leaving the remark enables the store button. finish() passes the three values to
 * storeFundEntry().
 */
#include "treasury/fonds.h"

#include <QComboBox>
#include <QLineEdit>

#include "treasury/fund_store.h"
#include "ui/environment.h"

namespace treasury {

FondsWindow::FondsWindow(QWidget* parent)
    : EntryForm(QStringLiteral("fonds"), QStringLiteral("Entrée_Fonds"), storing(), parent) {
  amount_ = moneyBox("mont");
  account_ = list("lib_cpt");
  remark_ = textBox("obs", fundRemarkWidth());
  addRow(QStringLiteral("Nom ..............................."), amount_, QStringLiteral("DHS"));
  addRow(QStringLiteral("Compte.............................."), account_);
  addRow(QStringLiteral("Obs ..............................."), remark_);

  onLeft(amount_, [this] {
    if (amountOf(amount_) <= 0) return;
    fillAllAccounts(account_);
    open(account_);
  });
  onChosen(account_, [this] { open(remark_); });
  onLeft(remark_, [this] { ready(); });
  // Runs last because clearEntry() uses the three boxes; during the base constructor they don't
  // exist and this override isn't reachable.
  annuler();
}

void FondsWindow::clearEntry() {
  amount_->clear();
  account_->clear();
  remark_->clear();
}

QWidget* FondsWindow::firstBox() const { return amount_; }

store::Verdict FondsWindow::finish() {
  return storeFundEntry(ui::data(), {amountOf(amount_), account_->currentText(), remark_->text()});
}

}  // namespace treasury
