/*
 * Entry form for paying one person from an account, shared by two windows that differ only in
 * their Staff value. Each step opens the next box: the person gives the balance owed, the amount
 * is checked against it, the account against the amount, then finish() gathers the boxes for
 * storeStaffPayment(). owed_ is read when the person is chosen and serves the display, the check
 * and the printed balance. month_ is null for representatives, so code shared by both windows
 * tests it before touching the month or year.
 */
#include "treasury/staff_payment_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "reports/report.h"
#include "treasury/presence_window.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/validators.h"

namespace treasury {

// personBox_ must stay declared before people_ in the class: members are initialised in
// declaration order, and people_ is built on that box.
StaffPaymentWindow::StaffPaymentWindow(Staff staff, QWidget* parent)
    : EntryForm(staff == Staff::Employee ? QStringLiteral("payemp") : QStringLiteral("payrpr"),
                staff == Staff::Employee ? QStringLiteral("Paiement_Employés")
                                         : QStringLiteral("Paiement_Représentant"),
                storing(), parent),
      staff_(staff),
      personBox_(list(staff == Staff::Employee ? "nom_emp" : "nom_rpr")),
      people_(personBox_) {
  const bool employee = staff == Staff::Employee;
  owedBox_ = shownBox("solde");
  if (employee) {
    month_ = monthList(list("mois"));
    year_ = textBox("an", 4);
    year_->setValidator(ui::quantityValidator(year_, 4));
    year_->setText(currentYear());
  }
  amount_ = moneyBox("mont");
  account_ = list("lib_cpt");
  remark_ = textBox("obs", 100);
  addHeading(QStringLiteral("PAIEMENTS"));
  addRow(employee ? QStringLiteral("EMPLOYE") : QStringLiteral("REPRESENTANT"), personBox_);
  addRow(QStringLiteral("SOLDE"), owedBox_, QStringLiteral("DHS"));
  if (employee) {
    addRow(QStringLiteral("Mois"), month_);
    addRow(QStringLiteral("An"), year_);
  }
  addRow(QStringLiteral("Montant"), amount_, QStringLiteral("DHS"));
  addRow(QStringLiteral("Compte"), account_);
  addRow(QStringLiteral("Obs"), remark_);
  statement_ = ui::namedButton(this, "releve", QStringLiteral("Relevée"));
  grid()->addWidget(statement_, 1, 3);
  onClick(statement_, [this] { printStatement(); });

  onChosen(personBox_, [this] { personChosen(); });
  if (employee) {
    onChosen(month_, [this] { open(year_); });
    onLeft(year_, [this] { open(amount_); });
  }
  onLeft(amount_, [this] { amountLeft(); });
  onChosen(account_, [this] { accountChosen(); });
  onLeft(remark_, [this] { ready(); });
  annuler();
}

void StaffPaymentWindow::clearEntry() {
  people_.clear();
  owed_ = store::Decimal();
  ui::setNumber(owedBox_, owed_, 2);
  // Index -1 unselects the month but keeps the entries, which are put in once by the constructor.
  // The account list is emptied instead, since amountLeft() fills it again. The year stays as last
  // typed.
  if (month_) month_->setCurrentIndex(-1);
  amount_->setText(QStringLiteral("0"));
  account_->clear();
  remark_->clear();
  statement_->setEnabled(false);
}

QWidget* StaffPaymentWindow::firstBox() const { return personBox_; }

void StaffPaymentWindow::begin() {
  EntryForm::begin();
  // Done quietly so that filling the list runs no step of the chain.
  chain()->quietly([this] { people_.fill(staffRows(ui::data(), staff_)); });
}

void StaffPaymentWindow::personChosen() {
  const auto person = people_.chosen();
  if (!person) return;
  owed_ = balanceOwed(ui::data(), staff_, person->cin);
  ui::setNumber(owedBox_, owed_, 2);
  statement_->setEnabled(true);
  if (month_) {
    // An employee goes on to the month whatever the balance. For a representative the amount opens
    // only when something is owed: at a balance of 0 the statement can be printed but the chain
    // stops here.
    open(month_);
  } else if (owed_ > 0) {
    open(amount_);
  }
}

void StaffPaymentWindow::amountLeft() {
  const store::Decimal amount = amountOf(amount_);
  // The box starts at 0, so passing through it untouched stops here without a message and the
  // account is not opened.
  if (amount <= 0) return;
  // Paying the whole balance is allowed: with 500,00 owed, 500,00 passes and 500,01 is refused.
  if (amount > owed_) {
    warn(QStringLiteral("Montant non valide"));
    return;
  }
  fillAllAccounts(account_);
  open(account_);
}

void StaffPaymentWindow::accountChosen() {
  if (fundsPass(account_, amountOf(amount_))) open(remark_);
}

store::Verdict StaffPaymentWindow::finish() {
  StaffPayment p;
  p.staff = staff_;
  if (const auto person = people_.chosen()) p.cin = person->cin;
  p.amount = amountOf(amount_);
  p.account = account_->currentText();
  p.remark = remark_->text();
  // For a representative, month and year keep the defaults of StaffPayment.
  if (month_) {
    p.month = month_->currentText();
    p.year = amountOf(year_).toWhole();
  }
  return storeStaffPayment(ui::data(), p);
}

void StaffPaymentWindow::printStatement() {
  const auto person = people_.chosen();
  if (!person) return;
  const bool employee = staff_ == Staff::Employee;
  // The two reports name their fields differently, so the row keys below must follow the same
  // choice as the report name given to print().
  const QString nameField = employee ? QStringLiteral("nom_emp") : QStringLiteral("nom_rpr");
  const QString remarkField = employee ? QStringLiteral("lib") : QStringLiteral("obs");
  reports::Rows rel;
  for (const PayLine& l : payStatement(ui::data(), staff_, person->cin)) {
    rel.push_back({{QStringLiteral("date"), reports::dateText(l.date)},
                   {QStringLiteral("op"), l.op.trimmed()},
                   {remarkField, l.remark.trimmed()},
                   {QStringLiteral("mont"), reports::amountText(l.mont)},
                   {nameField, person->name.trimmed()}});
  }
  // The lines are read at each print, while `rbal` is owed_ as it stood when the person was
  // chosen.
  reports::print(
      employee ? QStringLiteral("emp") : QStringLiteral("rpr"), rel,
      {{nameField, person->name.trimmed()}, {QStringLiteral("rbal"), reports::amountText(owed_)}},
      this);
}

}  // namespace treasury
