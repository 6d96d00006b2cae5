#include "treasury/frs.h"

#include <QComboBox>
#include <QLineEdit>

#include "store/clock.h"
#include "store/text.h"
#include "treasury/expense_store.h"
#include "ui/environment.h"
#include "ui/field_chain.h"

namespace treasury {

namespace {

// The purchase window's entry for a new supplier, which is no one a cheque can be made out to.
bool isPlaceholder(const store::frn& f) {
  return store::same(f.nom_frn, u"NOUVEAU") && f.id_frn.trimmed().isEmpty();
}

}  // namespace

FrsWindow::FrsWindow(QWidget* parent)
    : EntryForm(QStringLiteral("frs"), QStringLiteral("Frais"), storing(), parent) {
  text_ = textBox("lib_frs", 120);
  amount_ = moneyBox("mont");
  cash_ = moneyBox("av_frs");
  cashAccount_ = list("lib_cpt");
  cheque_ = moneyBox("mont_chfrn");
  chequeNumber_ = textBox("num_chfrn", 20);
  debitDate_ = dateBox("dtdb_chfrn");
  bank_ = list("lib_cpt1");
  payee_ = list("nom_frn");
  addRow(QStringLiteral("Frais"), text_);
  addRow(QStringLiteral("Montant"), amount_, QStringLiteral("DHS"));
  addRow(QStringLiteral("Numéraire"), cash_, QStringLiteral("DHS"));
  addRow(QStringLiteral("Compte"), cashAccount_);
  addHeading(QStringLiteral("Chèque"));
  addRow(QStringLiteral("Montant"), cheque_, QStringLiteral("DHS"));
  addRow(QStringLiteral("N°"), chequeNumber_);
  addRow(QStringLiteral("Date débit prévu"), debitDate_);
  addRow(QStringLiteral("Banque"), bank_);
  addRow(QStringLiteral("Al'odre de"), payee_);

  onLeft(text_, [this] { open(amount_); });
  onLeft(amount_, [this] {
    if (amountOf(amount_) > 0) open(cash_);
  });
  onLeft(cash_, [this] { cashLeft(); });
  onChosen(cashAccount_, [this] { cashAccountChosen(); });
  onLeft(cheque_, [this] { chequeLeft(); });
  onLeft(chequeNumber_, [this] { open(debitDate_); });
  onLeft(debitDate_, [this] { debitDateLeft(); });
  onChosen(bank_, [this] { bankChosen(); });
  onChosen(payee_, [this] { ready(); });
  annuler();
}

void FrsWindow::clearEntry() {
  for (QLineEdit* box : {text_, amount_, cash_, cheque_, chequeNumber_, debitDate_}) box->clear();
  for (QComboBox* l : {cashAccount_, bank_, payee_}) l->clear();
  suppliers_.clear();
}

QWidget* FrsWindow::firstBox() const { return text_; }

void FrsWindow::cashLeft() {
  const store::Decimal cash = amountOf(cash_);
  if (cash > amountOf(amount_)) {
    warn(kBadAmount);
    return;
  }
  if (cash > 0) {
    fillKindList(cashAccount_, store::kCashAccount);
    return;
  }
  cashAccount_->clear();
  cheque_->clear();
  open(cheque_);
}

void FrsWindow::cashAccountChosen() {
  if (!fundsPass(cashAccount_, amountOf(cash_))) return;
  // The cheque pays the rest; it is not typed. With the whole amount in cash there is none.
  const store::Decimal rest = amountOf(amount_) - amountOf(cash_);
  cheque_->setText(rest.toString(2));
  if (rest > 0) {
    open(chequeNumber_);
  } else {
    ready();
  }
}

void FrsWindow::chequeLeft() {
  const store::Decimal cheque = amountOf(cheque_);
  if (cheque > amountOf(amount_) - amountOf(cash_)) {
    warn(kBadAmount);
    return;
  }
  if (cheque > 0) {
    open(chequeNumber_);
  } else {
    ready();
  }
}

void FrsWindow::debitDateLeft() {
  if (laterThanToday(debitDate_)) fillKindList(bank_, store::kBankAccount);
}

void FrsWindow::bankChosen() {
  fillSuppliers();
  open(payee_);
}

void FrsWindow::fillSuppliers() {
  suppliers_.clear();
  ui::data().open<store::frn>().forEach({}, [&](qint64, const store::frn& f) {
    if (!isPlaceholder(f)) suppliers_.push_back(f);
    return true;
  });
  chain()->quietly([&] {
    payee_->clear();
    for (const store::frn& f : suppliers_) payee_->addItem(f.nom_frn.trimmed());
    payee_->setCurrentIndex(-1);
  });
}

store::Verdict FrsWindow::finish() {
  Expense e;
  e.text = text_->text();
  e.amount = amountOf(amount_);
  e.cash = amountOf(cash_);
  e.cashAccount = cashAccount_->currentText();
  e.cheque = amountOf(cheque_);
  e.chequeNumber = chequeNumber_->text();
  e.debitDate = dateOf(debitDate_);
  e.bank = bank_->currentText();
  const int payee = payee_->currentIndex();
  if (payee >= 0 && payee < static_cast<int>(suppliers_.size())) {
    e.supplierId = suppliers_[static_cast<std::size_t>(payee)].id_frn;
  }
  return storeExpense(ui::data(), e);
}

}  // namespace treasury
