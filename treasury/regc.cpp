/*
 * Shows one account's cash-book rows for a period in a grid and prints them. Choosing the account
 * sets accountId_ and accountBalance_, an accepted period then fills the grid, and print()
 * combines both fields with freshly read rows. The account step therefore has to come before the
 * period steps, which query by accountId_.
 */
#include "treasury/regc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include "reports/report.h"
#include "store/text.h"
#include "treasury/view_rows.h"
#include "ui/boxes.h"
#include "ui/environment.h"
#include "ui/window.h"

namespace treasury {

RegcWindow::RegcWindow(QWidget* parent)
    : PeriodForm(QStringLiteral("regc"), QStringLiteral("Registre par compte"),
                 {QStringLiteral("autre"), QStringLiteral("Autre période"),
                  QStringLiteral("apercu"), QStringLiteral("Aperçu")},
                 parent) {
  account_ = list("lib_cpt");
  addRow(QStringLiteral("Compte"), account_);
  balance_ = shownBox("bal");
  addRow(QStringLiteral("AVOIR COMPTE"), balance_, QStringLiteral("DHS"));
  addPeriod();
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  lines_ = new ui::GridModel<CashBookLine>(
      {{QStringLiteral("Date"),
        [](const CashBookLine& l) { return QVariant(store::dateText(l.date)); }},
       {QStringLiteral("DESIGNATION"),
        [](const CashBookLine& l) { return QVariant(l.lib.trimmed()); }},
       {QStringLiteral("OPERATION"), [](const CashBookLine& l) { return QVariant(l.op); }},
       {QStringLiteral("Montant"),
        [](const CashBookLine& l) { return QVariant(store::numberText(l.mont, 2)); }, right}},
      this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("liste"));
  grid_->setModel(lines_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setFocusPolicy(Qt::NoFocus);
  // The designation takes the spare width and gives way first, so the amount is never cut.
  ui::stretchColumn(grid_, 1);
  // Row 4 places the grid below the four rows added above: account, balance and the two dates.
  // Another addRow() before this point means moving it down.
  grid()->addWidget(grid_, 4, 0, 1, 3);
  grid_->setMinimumSize(640, 300);

  onChosen(account_, [this] { accountChosen(); });
  annuler();
}

void RegcWindow::begin() {
  EntryForm::begin();
  fillAllAccounts(account_);
}

void RegcWindow::clearEntry() {
  account_->clear();
  balance_->clear();
  clearPeriod();
  lines_->clear();
  // 0 stands for no account, the same value accountId() gives for a name it does not find.
  accountId_ = 0;
}

QWidget* RegcWindow::firstBox() const { return account_; }

void RegcWindow::accountChosen() {
  // Emptied first, so the former account's rows do not stay listed beside the new balance until a
  // period is accepted.
  lines_->clear();
  auto& db = ui::data();
  accountId_ = accountId(db.open<store::cpt>(), account_->currentText());
  accountBalance_ = store::accountBalance(db.open<store::reg>(), accountId_);
  ui::setNumber(balance_, accountBalance_, 2);
  open(from_);
}

void RegcWindow::periodReady() {
  lines_->setRows(accountPeriod(ui::data(), accountId_, dateOf(from_), dateOf(to_)));
  ready();
}

void RegcWindow::print(const QDate& from, const QDate& to) {
  // Read again instead of taken from the grid, because the dates may have changed since
  // periodReady() filled it.
  const auto lines = accountPeriod(ui::data(), accountId_, from, to);
  reports::Values values = periodValues(from, to);
  values[QStringLiteral("rlib_cpt")] = account_->currentText().trimmed();
  // This balance covers the account's whole cash book as read when the account was chosen, not
  // just the printed period.
  values[QStringLiteral("rbal")] = reports::amountText(accountBalance_);
  reports::print(QStringLiteral("regc"), cashBookRows(lines), values, this);
}

}  // namespace treasury
