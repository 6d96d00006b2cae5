#include "treasury/credit_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "reports/report.h"
#include "store/clock.h"
#include "treasury/credit_store.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"

namespace treasury {

namespace {

const char* const kDots = " ........";

QString money(const store::Decimal& amount) { return amount.toLocaleString(QLocale(), 2); }

}  // namespace

CreditWindow::CreditWindow(Party party, QWidget* parent)
    : EntryForm(isClient(party) ? QStringLiteral("crdcln") : QStringLiteral("crdfrn"),
                isClient(party) ? QStringLiteral("Crédit_Client") : QStringLiteral("Crédit_Fournisseur"),
                storing(), parent),
      party_(party),
      partyBox_(list(isClient(party) ? "nom_cln" : "nom_frn")),
      parties_(partyBox_) {
  const bool client = isClient(party);
  credit_ = shownBox("bal");
  amount_ = moneyBox("mont");
  remark_ = textBox("obs", 150);
  cash_ = moneyBox("av");
  cashAccount_ = list("lib_cpt");
  cheque_ = moneyBox(client ? "mont_chcln" : "mont_chfrn");
  chequeNumber_ = textBox(client ? "num_chcln" : "num_chfrn", 20);
  debitDate_ = dateBox(client ? "dtdb_chcln" : "dtdb_chfrn");
  if (!client) bank_ = list("lib_cpt1");
  addRow((client ? QStringLiteral("Client") : QStringLiteral("Fournisseur")) + kDots, partyBox_);
  addRow(QStringLiteral("Crédit") + kDots, credit_, QStringLiteral("DHS"));
  addRow(QStringLiteral("Montant") + kDots, amount_, QStringLiteral("DHS"));
  addRow(QStringLiteral("Obs") + kDots, remark_);
  addHeading(QStringLiteral("PAIEMENTS"));
  addRow(QStringLiteral("Numéraire"), cash_, QStringLiteral("DHS"));
  addRow(client ? QString() : QStringLiteral("Compte"), cashAccount_);
  addHeading(QStringLiteral("Chèque"));
  addRow(QStringLiteral("Montant"), cheque_, QStringLiteral("DHS"));
  addRow(QStringLiteral("N°"), chequeNumber_);
  addRow(QStringLiteral("Date débit prévu"), debitDate_);
  if (bank_) addRow(QStringLiteral("Banque") + kDots, bank_);
  statement_ = ui::namedButton(this, "releve", QStringLiteral("Relevée"));
  grid()->addWidget(statement_, 0, 3);
  connect(statement_, &QPushButton::clicked, this, [this] { act([this] { printStatement(); }); });

  onChosen(partyBox_, [this] { partyChosen(); });
  onLeft(amount_, [this] { amountLeft(); });
  // The remark goes with the payment; leaving it opens nothing.
  onLeft(cash_, [this] { cashLeft(); });
  onChosen(cashAccount_, [this] { cashAccountChosen(); });
  onLeft(cheque_, [this] { chequeLeft(); });
  onLeft(chequeNumber_, [this] { open(debitDate_); });
  onLeft(debitDate_, [this] { debitDateLeft(); });
  if (bank_) onChosen(bank_, [this] { ready(); });
  annuler();
}

void CreditWindow::clearEntry() {
  parties_.clear();
  for (QLineEdit* box : {credit_, amount_, remark_, cash_, cheque_, chequeNumber_, debitDate_}) {
    box->clear();
  }
  cashAccount_->clear();
  if (bank_) bank_->clear();
  statement_->setEnabled(false);
  owed_ = store::Decimal();
}

QWidget* CreditWindow::firstBox() const { return partyBox_; }

void CreditWindow::begin() {
  EntryForm::begin();
  chain()->quietly([this] { parties_.fill(partyRows(ui::data(), party_)); });
}

void CreditWindow::partyChosen() {
  const auto party = parties_.chosen();
  if (!party) return;
  owed_ = outstandingCredit(ui::data(), party_, party->id);
  credit_->setText(money(owed_));
  statement_->setEnabled(true);
  if (owed_ > 0) open(amount_);
}

void CreditWindow::amountLeft() {
  const store::Decimal amount = amountOf(amount_);
  if (amount <= 0) return;
  if (amount > owed_) {
    warn(kAboveCredit);
    return;
  }
  remark_->setEnabled(true);
  open(cash_);
}

void CreditWindow::cashLeft() {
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

void CreditWindow::cashAccountChosen() {
  if (!isClient(party_) && !fundsPass(cashAccount_, amountOf(cash_))) return;
  // The cheque pays the rest; with the whole amount in cash there is none.
  const store::Decimal rest = amountOf(amount_) - amountOf(cash_);
  cheque_->setText(rest.toString(2));
  if (rest > 0) {
    open(chequeNumber_);
  } else {
    ready();
  }
}

void CreditWindow::chequeLeft() {
  // Without cash the cheque pays the whole amount: what is recorded paid is what came in.
  if (amountOf(cheque_) != amountOf(amount_) - amountOf(cash_)) {
    warn(kBadAmount);
    return;
  }
  open(chequeNumber_);
}

void CreditWindow::debitDateLeft() {
  if (!laterThanToday(debitDate_)) return;
  if (bank_) {
    fillKindList(bank_, store::kBankAccount);
  } else {
    ready();
  }
}

store::Verdict CreditWindow::finish() {
  CreditPayment p;
  p.party = party_;
  if (const auto party = parties_.chosen()) p.partyId = party->id;
  p.amount = amountOf(amount_);
  p.cash = amountOf(cash_);
  p.cashAccount = cashAccount_->currentText();
  p.cheque = amountOf(cheque_);
  p.chequeNumber = chequeNumber_->text();
  p.debitDate = dateOf(debitDate_);
  if (bank_) p.bank = bank_->currentText();
  p.remark = remark_->text();
  return storeCreditPayment(ui::data(), p);
}

void CreditWindow::printStatement() {
  const auto party = parties_.chosen();
  if (!party) return;
  const bool client = isClient(party_);
  const QString nameField = client ? QStringLiteral("nom_cln") : QStringLiteral("nom_frn");
  reports::Rows rel;
  for (const LedgerLine& l : ledgerOf(ui::data(), party_, party->id)) {
    rel.push_back({{QStringLiteral("date"), reports::dateText(l.date)},
                   {QStringLiteral("num"), QString::number(l.num)},
                   {QStringLiteral("op"), l.op.trimmed()},
                   {QStringLiteral("obs"), l.obs.trimmed()},
                   {QStringLiteral("mont"), reports::amountText(l.mont)},
                   {nameField, party->name.trimmed()}});
  }
  reports::print(client ? QStringLiteral("crdCLN") : QStringLiteral("crdfrn"), rel,
                 {{nameField, party->name.trimmed()}}, this);
}

}  // namespace treasury
