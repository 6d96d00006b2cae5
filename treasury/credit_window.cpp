/*
 * Takes a payment on a party's credit, in cash, by cheque or both, and can print the party's
 * ledger. Choosing the party loads the amount owed into owed_, which limits the amount typed next.
 * A valid amount starts the payment block, and the block's callback opens or shuts the finish
 * button as its parts become complete or not. finish() then gathers the boxes and the block into
 * one CreditPayment.
 */
#include "treasury/credit_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "documents/payment_block.h"
#include "reports/report.h"
#include "store/clock.h"
#include "treasury/credit_store.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"

namespace treasury {

namespace {

const char* const kDots = " ........";

}  // namespace

CreditWindow::CreditWindow(Party party, QWidget* parent)
    : EntryForm(
          isClient(party) ? QStringLiteral("crdcln") : QStringLiteral("crdfrn"),
          isClient(party) ? QStringLiteral("Crédit_Client") : QStringLiteral("Crédit_Fournisseur"),
          storing(), parent),
      party_(party),
      partyBox_(list(isClient(party) ? "nom_cln" : "nom_frn")),
      parties_(partyBox_) {
  const bool client = isClient(party);
  credit_ = shownBox("bal");
  amount_ = moneyBox("mont");
  remark_ = textBox("obs", 150);
  addRow((client ? QStringLiteral("Client") : QStringLiteral("Fournisseur")) + kDots, partyBox_);
  addRow(QStringLiteral("Crédit") + kDots, credit_, QStringLiteral("DHS"));
  addRow(QStringLiteral("Montant") + kDots, amount_, QStringLiteral("DHS"));
  addRow(QStringLiteral("Obs") + kDots, remark_);
  addHeading(QStringLiteral("PAIEMENTS"));
  documents::PaymentNames names =
      client ? documents::PaymentNames::sale() : documents::PaymentNames::purchase();
  names.advance = QStringLiteral("av");
  if (client) names.cashAccountLabel.clear();  // the client window gives its cash list no label
  // The block works on this form's own field chain, so that moving between boxes runs through
  // both.
  payment_ = new documents::PaymentBlock(
      client ? store::MoneyDirection::In : store::MoneyDirection::Out, names, *chain(),
      [this](bool ready) {
        // remark_ is the last box created, so this call disables nothing but the finish button,
        // which is opened again if the block is ready. The parameter hides the method of the same
        // name, hence this->.
        closeAfter(remark_);
        if (ready) this->ready();
      },
      this);
  // Row 5 is the first free one after the four rows and the heading added above. Another addRow()
  // before this point means moving the block down.
  grid()->addWidget(payment_, 5, 0, 1, 3);
  statement_ = ui::namedButton(this, "releve", QStringLiteral("Relevée"));
  grid()->addWidget(statement_, 0, 3);
  onClick(statement_, [this] { printStatement(); });

  onChosen(partyBox_, [this] { partyChosen(); });
  onLeft(amount_, [this] { amountLeft(); });
  // The remark goes with the payment; leaving it opens nothing.
  annuler();
}

// The statement button is not among the boxes annuler() disables, so it is shut here. With owed_
// back at 0, no positive amount passes amountLeft() until a party is chosen.
void CreditWindow::clearEntry() {
  parties_.clear();
  for (QLineEdit* box : {credit_, amount_, remark_}) box->clear();
  payment_->reset();
  statement_->setEnabled(false);
  owed_ = store::Decimal();
}

QWidget* CreditWindow::firstBox() const { return partyBox_; }

void CreditWindow::begin() {
  EntryForm::begin();
  chain()->quietly([this] { parties_.fill(partyRows(ui::data(), party_)); });
}

// With nothing owed the amount stays closed, but the statement can still be printed.
void CreditWindow::partyChosen() {
  const auto party = parties_.chosen();
  if (!party) return;
  owed_ = outstandingCredit(ui::data(), party_, party->id);
  ui::setNumber(credit_, owed_, 2);
  statement_->setEnabled(true);
  if (owed_ > 0) open(amount_);
}

void CreditWindow::amountLeft() {
  // A split made for the earlier amount no longer fits, so the block is withdrawn before the
  // checks. It stays withdrawn if the new amount is empty or too high.
  payment_->withdraw();
  const store::Decimal amount = amountOf(amount_);
  if (amount <= 0) return;
  if (amount > owed_) {
    warn(kAboveCredit);
    return;
  }
  // Enabled directly and not through open(), which could move the focus to the remark; the focus
  // belongs in the payment block.
  remark_->setEnabled(true);
  payment_->begin(amount, documents::PaymentBlock::Split::Whole);
  payment_->firstBox()->setFocus();
}

store::Verdict CreditWindow::finish() {
  CreditPayment p;
  p.party = party_;
  if (const auto party = parties_.chosen()) p.partyId = party->id;
  p.payment = payment_->payment();
  // The total comes from the amount box, so the store compares the two parts with what was typed
  // and not with the block's own sum.
  p.payment.total = amountOf(amount_);
  p.remark = remark_->text();
  return storeCreditPayment(ui::data(), p);
}

void CreditWindow::printStatement() {
  const auto party = parties_.chosen();
  if (!party) return;
  const bool client = isClient(party_);
  const QString nameField = client ? QStringLiteral("nom_cln") : QStringLiteral("nom_frn");
  reports::Rows rel;
  // Each line repeats the party's name under the field name of its kind, and the same name goes to
  // the report once more as a parameter.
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
