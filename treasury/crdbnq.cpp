/*
 * Takes the terms of a bank loan box by box and hands them to storeLoan(). Leaving the amount
 * fills the list of bank accounts, choosing one checks that it has no loan yet, and the dates, the
 * instalment and the count follow in turn. The order in which the boxes are created is also the
 * order in which EntryForm::closeAfter() shuts them.
 */
#include "treasury/crdbnq.h"

#include <QComboBox>
#include <QLineEdit>

#include "treasury/loan_store.h"
#include "ui/date_box.h"
#include "ui/environment.h"
#include "ui/validators.h"

namespace treasury {

CrdbnqWindow::CrdbnqWindow(QWidget* parent)
    : EntryForm(QStringLiteral("crdbnq"), QStringLiteral("Crédit_Banque"), storing(), parent) {
  amount_ = moneyBox("mont");
  bank_ = list("lib_cpt");
  start_ = dateBox("dt_db");
  end_ = dateBox("dt_fn");
  instalment_ = moneyBox("ech");
  count_ = textBox("per", 9);
  count_->setValidator(ui::quantityValidator(count_, 9));
  count_->setAlignment(Qt::AlignRight);
  addRow(QStringLiteral("Montant"), amount_, QStringLiteral("DHS"));
  addRow(QStringLiteral("Banque"), bank_);
  addRow(QStringLiteral("Date début"), start_);
  addRow(QStringLiteral("Date fin"), end_);
  addRow(QStringLiteral("Echéance"), instalment_, QStringLiteral("DHS"));
  addRow(QStringLiteral("Période"), count_);

  // An empty or unreadable amount counts as 0 and stops here, with the later boxes already closed
  // by onLeft().
  onLeft(amount_, [this] {
    if (amountOf(amount_) <= 0) return;
    // Enabled even without a bank account: the user sees there is none to choose.
    if (!fillKindList(bank_, store::kBankAccount)) {
      bank_->clear();
      open(bank_);
    }
  });
  // fillKindList() preselects the last account without running a step, so leaving the list on that
  // entry still brings bankChosen() its check.
  onChosen(bank_, [this] { bankChosen(); });
  // The dates may stay empty; a text that is no date is refused rather than lost.
  auto dateThen = [this](QLineEdit* box, QWidget* next) {
    if (ui::dateIn(box).bad()) {
      warn(kBadDate);
      return;
    }
    open(next);
  };
  onLeft(start_, [this, dateThen] { dateThen(start_, end_); });
  onLeft(end_, [this, dateThen] { dateThen(end_, instalment_); });
  onLeft(instalment_, [this] { open(count_); });
  onLeft(count_, [this] { ready(); });
  annuler();
}

// On a refusal the start date stays closed, because onChosen() shut everything after the list
// before calling this.
void CrdbnqWindow::bankChosen() {
  auto& db = ui::data();
  const qint64 id = accountId(db.open<store::cpt>(), bank_->currentText());
  if (hasLoan(db, id)) {
    refuse({kAttention, kLoanTaken});
    return;
  }
  open(start_);
}

void CrdbnqWindow::clearEntry() {
  for (QLineEdit* box : {amount_, start_, end_, instalment_, count_}) box->clear();
  bank_->clear();
}

QWidget* CrdbnqWindow::firstBox() const { return amount_; }

// dateOf() turns an empty date and an unreadable one into the same invalid QDate. The check made
// on leaving each date box is what tells them apart.
store::Verdict CrdbnqWindow::finish() {
  Loan loan;
  loan.principal = amountOf(amount_);
  loan.bank = bank_->currentText();
  loan.start = dateOf(start_);
  loan.end = dateOf(end_);
  loan.instalment = amountOf(instalment_);
  loan.count = amountOf(count_).toWhole();
  return storeLoan(ui::data(), loan);
}

}  // namespace treasury
