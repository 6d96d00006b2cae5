/*
 * Entry forms that carry forward what a party owed, or a cheque still pending, with one class per
 * form serving both clients and suppliers through party_. The constructors build the boxes and
 * chain them: a choice or an accepted value opens the next box, and the last one calls ready().
 * begin() loads the party list, and finish() reads the boxes again and hands them to the store
 * function, whose verdict it returns.
 */
#include "treasury/opening_windows.h"

#include <QComboBox>
#include <QLineEdit>

#include "store/clock.h"
#include "treasury/credit_store.h"
#include "ui/environment.h"
#include "ui/field_chain.h"

namespace treasury {

namespace {

const char* const kDots = " ........";

QString partyLabel(Party party) {
  return (isClient(party) ? QStringLiteral("Client") : QStringLiteral("Fournisseur")) + kDots;
}

}  // namespace

// parties_ wraps partyBox_, so the header must keep declaring partyBox_ before it: members are
// initialised in declaration order.
OpeningCreditWindow::OpeningCreditWindow(Party party, QWidget* parent)
    : EntryForm(isClient(party) ? QStringLiteral("repcrdcln") : QStringLiteral("repcrdfrn"),
                isClient(party) ? QStringLiteral("Report_Crédit_Client")
                                : QStringLiteral("Report_Crédit_Fournisseur"),
                storing(), parent),
      party_(party),
      partyBox_(list(isClient(party) ? "nom_cln" : "nom_frn")),
      parties_(partyBox_) {
  amount_ = moneyBox("mont");
  addRow(partyLabel(party), partyBox_);
  addRow(QStringLiteral("Montant") + kDots, amount_, QStringLiteral("DHS"));
  onChosen(partyBox_, [this] {
    const auto chosen = parties_.chosen();
    if (!chosen) return;
    // A ledger row of any operation rules out an opening credit, so the amount box is not opened
    // for such a party.
    if (hasLedgerRows(ui::data(), party_, chosen->id)) {
      refuse({kInformation, kOpeningTaken});
      return;
    }
    open(amount_);
  });
  onLeft(amount_, [this] {
    if (amountOf(amount_) > 0) ready();
  });
  annuler();
}

// Empties the party list itself, not just the choice; begin() has to fill it again before a party
// can be picked.
void OpeningCreditWindow::clearEntry() {
  parties_.clear();
  amount_->clear();
}

QWidget* OpeningCreditWindow::firstBox() const { return partyBox_; }

void OpeningCreditWindow::begin() {
  EntryForm::begin();
  chain()->quietly([this] { parties_.fill(partyRows(ui::data(), party_)); });
}

store::Verdict OpeningCreditWindow::finish() {
  const auto party = parties_.chosen();
  // With no party chosen an empty identifier goes to the store function, whose verdict decides.
  return storeOpeningCredit(ui::data(), party_, party ? party->id : QString(), amountOf(amount_));
}

OpeningChequeWindow::OpeningChequeWindow(Party party, QWidget* parent)
    : EntryForm(isClient(party) ? QStringLiteral("repchcln") : QStringLiteral("repchfrn"),
                isClient(party) ? QStringLiteral("Report Chèque Clients")
                                : QStringLiteral("Report Chèque Fournisseurs"),
                storing(), parent),
      party_(party),
      partyBox_(list(isClient(party) ? "nom_cln" : "nom_frn")),
      parties_(partyBox_) {
  const bool client = isClient(party);
  amount_ = moneyBox(client ? "mont_chcln" : "mont_chfrn");
  number_ = textBox(client ? "num_chcln" : "num_chfrn", 20);
  debitDate_ = dateBox(client ? "dtdb_chcln" : "dtdb_chfrn");
  // bank_ stays null for clients, and the code below tests it instead of the party.
  if (!client) bank_ = list("lib_cpt1");
  addRow(partyLabel(party), partyBox_);
  if (!client) addHeading(QStringLiteral("Chèque"));
  addRow(QStringLiteral("Montant"), amount_, QStringLiteral("DHS"));
  addRow(QStringLiteral("N°"), number_);
  addRow(QStringLiteral("Date débit prévu"), debitDate_);
  if (bank_) addRow(QStringLiteral("Banque") + kDots, bank_);

  onChosen(partyBox_, [this] { open(amount_); });
  onLeft(amount_, [this] {
    if (amountOf(amount_) > 0) open(number_);
  });
  onLeft(number_, [this] { open(debitDate_); });
  // A date that fails the test stops the chain here. It is the client's last box; a supplier's
  // bank list is filled at this point, and ready() waits for a choice in it.
  onLeft(debitDate_, [this] {
    if (!laterThanToday(debitDate_)) return;
    if (bank_) {
      fillKindList(bank_, store::kBankAccount);
    } else {
      ready();
    }
  });
  if (bank_) onChosen(bank_, [this] { ready(); });
  annuler();
}

void OpeningChequeWindow::clearEntry() {
  parties_.clear();
  for (QLineEdit* box : {amount_, number_, debitDate_}) box->clear();
  // Removes the bank entries too; leaving the date box with an accepted date fills them again.
  if (bank_) bank_->clear();
}

QWidget* OpeningChequeWindow::firstBox() const { return partyBox_; }

void OpeningChequeWindow::begin() {
  EntryForm::begin();
  chain()->quietly([this] { parties_.fill(partyRows(ui::data(), party_)); });
}

store::Verdict OpeningChequeWindow::finish() {
  OpeningCheque c;
  c.party = party_;
  if (const auto party = parties_.chosen()) c.partyId = party->id;
  c.amount = amountOf(amount_);
  c.number = number_->text();
  c.debitDate = dateOf(debitDate_);
  // The bank is passed by the name shown in the list, not by an identifier.
  if (bank_) c.bank = bank_->currentText();
  return storeOpeningCheque(ui::data(), c);
}

}  // namespace treasury
