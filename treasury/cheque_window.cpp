/*
 * Settles one pending cheque of a client or a supplier, with the same steps for both. Data goes
 * from the party list to the grid of that party's cheques, then by a double-click into cheque_,
 * the copy that finish() hands to storeChequeSettlement(). Each step opens the next box, and
 * EntryForm::closeAfter() shuts the later ones when an earlier choice is made again. The finish
 * button opens once the date has passed its check.
 */
#include "treasury/cheque_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include "store/text.h"
#include "treasury/cheque_store.h"
#include "ui/boxes.h"
#include "ui/environment.h"
#include "ui/field_chain.h"

namespace treasury {

namespace {

const char* const kDots = " ........";

}  // namespace

ChequeWindow::ChequeWindow(Party party, QWidget* parent)
    : EntryForm(isClient(party) ? QStringLiteral("chcln") : QStringLiteral("chfrn"),
                isClient(party) ? QStringLiteral("Chèques_Client")
                                : QStringLiteral("Chèques_Fournisseur"),
                storing(), parent),
      party_(party),
      partyBox_(list(isClient(party) ? "nom_cln" : "nom_frn")),
      parties_(partyBox_) {
  const bool client = isClient(party);
  addRow(client ? QStringLiteral("CLIENT") : QStringLiteral("FOURNISSEUR"), partyBox_);
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  cheques_ = new ui::GridModel<PendingCheque>(
      {{QStringLiteral("NUMERO"),
        [](const PendingCheque& c) { return QVariant(c.number.trimmed()); }},
       {QStringLiteral("Montant"),
        [](const PendingCheque& c) { return QVariant(store::numberText(c.amount, 2)); }, right},
       {QStringLiteral("DATEOP"),
        [](const PendingCheque& c) { return QVariant(store::dateText(c.planned)); }}},
      this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("vnik1"));
  grid_->setModel(cheques_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid()->addWidget(grid_, 0, 3, 5, 1);

  amount_ = shownBox("mont");
  addRow(QStringLiteral("Montant") + kDots, amount_, QStringLiteral("DHS"));
  // Exactly one of account_ and bank_ is created. The other stays null, and the later code tests
  // these pointers to tell a client from a supplier.
  if (client) {
    account_ = list("lib_cpt");
    addRow(QStringLiteral("Compte") + kDots, account_);
  } else {
    bank_ = shownBox("lib_cpt");
    bank_->setAlignment(Qt::AlignLeft);
    addRow(QStringLiteral("Compte") + kDots, bank_);
  }
  // Created after account_ because closeAfter() goes by creation order: choosing another account
  // closes the date again.
  date_ = dateBox(client ? "dtdb_chcln" : "dtok_chfrn");
  addRow(QStringLiteral("Date") + kDots, date_);

  onChosen(partyBox_, [this] { partyChosen(); });
  onDoubleClick(grid_, [this](int row) { chequeChosen(row); });
  if (account_) onChosen(account_, [this] { open(date_); });
  // dateOf() gives an invalid date for an empty box as well as for unreadable text, so both are
  // refused here.
  onLeft(date_, [this] {
    if (!dateOf(date_).isValid()) {
      warn(kBadDate);
      return;
    }
    ready();
  });
  annuler();
}

void ChequeWindow::clearEntry() {
  parties_.clear();
  cheques_->clear();
  amount_->clear();
  if (account_) account_->clear();
  if (bank_) bank_->clear();
  date_->clear();
  cheque_.reset();
}

QWidget* ChequeWindow::firstBox() const { return partyBox_; }

// The base call clears the form, so the list has to be filled after it. Filling it quietly keeps
// partyChosen() from running for an entry nobody picked.
void ChequeWindow::begin() {
  EntryForm::begin();
  if (!isClient(party_)) removePlaceholderSuppliers(ui::data());
  chain()->quietly([this] { parties_.fill(partyRows(ui::data(), party_)); });
}

// The earlier cheque is dropped first, so that finish() can't pair it with the newly chosen party.
void ChequeWindow::partyChosen() {
  cheque_.reset();
  amount_->clear();
  const auto party = parties_.chosen();
  if (!party) return;
  cheques_->setRows(pendingCheques(ui::data(), party_, party->id));
}

void ChequeWindow::chequeChosen(int row) {
  if (row < 0 || row >= cheques_->rowCount()) return;
  // The grid is not among the boxes closeAfter() knows, so the party list stands in for it:
  // double-clicking another cheque shuts the account, the date and the finish button.
  closeAfter(partyBox_);
  cheque_ = cheques_->row(row);
  ui::setNumber(amount_, cheque_->amount, 2);
  if (account_) {
    fillAllAccounts(account_);
    open(account_);
    return;
  }
  const auto bank =
      ui::data().open<store::cpt>().locate(store::where(&store::cpt::id_cpt, cheque_->bank));
  bank_->setText(bank ? bank->lib_cpt.trimmed() : QString());
  open(date_);
}

// A supplier's account goes out as an empty text, since the cheque carries its own bank.
store::Verdict ChequeWindow::finish() {
  if (!cheque_) return store::warning(QStringLiteral("Choisissez un chèque."));
  return storeChequeSettlement(
      ui::data(),
      {party_, *cheque_, account_ ? account_->currentText() : QString(), dateOf(date_)});
}

}  // namespace treasury
