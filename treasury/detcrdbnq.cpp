/*
 * Pays one instalment of a bank loan picked from a list. start() fills the list, and a
 * double-click reads that loan afresh, shows its terms and checks that the funds cover the
 * instalment before the month opens. The month leads to the year and the year to the finish
 * button. loan_ holds the chosen loan between these steps, and finish() passes its account, the
 * month and the year to storeInstalment().
 */
#include "treasury/detcrdbnq.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "store/clock.h"
#include "store/text.h"
#include "ui/boxes.h"
#include "ui/environment.h"
#include "ui/validators.h"

namespace treasury {

namespace {}  // namespace

DetcrdbnqWindow::DetcrdbnqWindow(QWidget* parent)
    : EntryForm(QStringLiteral("detcrdbnq"), QStringLiteral("Crédit_Banque"), storing(), parent) {
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  loans_ = new ui::GridModel<LoanState>(
      {{QStringLiteral("Montant"),
        [](const LoanState& l) { return QVariant(store::numberText(l.loan.mont, 2)); }, right},
       {QStringLiteral("Banque"), [](const LoanState& l) { return QVariant(l.bankName); }},
       {QStringLiteral("Compte"), [](const LoanState& l) { return QVariant(l.loan.id_cpt); },
        right}},
      this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("liste"));
  grid_->setModel(loans_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->horizontalHeader()->setStretchLastSection(true);
  // Spans nine rows, to match the nine labelled rows added below.
  grid()->addWidget(grid_, 0, 3, 9, 1);

  principal_ = shownBox("mont");
  bank_ = shownBox("lib_cpt");
  bank_->setAlignment(Qt::AlignLeft);
  start_ = shownBox("dt_db");
  end_ = shownBox("dt_fn");
  instalment_ = shownBox("ech");
  count_ = shownBox("per");
  remaining_ = shownBox("restant");
  // The month and the year are the two boxes that closeAfter() and annuler() handle; the boxes
  // made by shownBox() are not registered with them.
  month_ = list("moi");
  month_->addItems(monthNames());
  year_ = textBox("an", 4);
  year_->setValidator(ui::quantityValidator(year_, 4));
  addRow(QStringLiteral("Montant"), principal_, QStringLiteral("DHS"));
  addRow(QStringLiteral("Banque"), bank_);
  addRow(QStringLiteral("Date début"), start_);
  addRow(QStringLiteral("Date fin"), end_);
  addRow(QStringLiteral("Echéance"), instalment_, QStringLiteral("DHS"));
  addRow(QStringLiteral("Période"), count_);
  addRow(QStringLiteral("ECHEANCES RESTANTES"), remaining_);
  addRow(QStringLiteral("Mois"), month_);
  addRow(QStringLiteral("An"), year_);

  // The instalment starts from the list: no "Nouveau", and no visible "Annuler".
  findChild<QPushButton*>(QStringLiteral("nouveau"))->hide();
  findChild<QPushButton*>(QStringLiteral("annuler"))->hide();

  onDoubleClick(grid_, [this](int row) { loanChosen(row); });
  onChosen(month_, [this] {
    // Each choice of a month puts the current year back, replacing a year typed before. For
    // another year, the month has to be chosen first.
    year_->setText(QString::number(store::today().year()));
    open(year_);
  });
  onLeft(year_, [this] { ready(); });
  annuler();
}

void DetcrdbnqWindow::start() {
  runStep([this] { fillLoans(); });
}

void DetcrdbnqWindow::fillLoans() { loans_->setRows(loans(ui::data())); }

void DetcrdbnqWindow::clearEntry() {
  for (QLineEdit* box : {principal_, bank_, start_, end_, instalment_, count_, remaining_, year_}) {
    box->clear();
  }
  // The month names are added once, in the constructor, so the selection is removed here and the
  // entries are kept.
  month_->setCurrentIndex(-1);
  loan_.reset();
}

QWidget* DetcrdbnqWindow::firstBox() const { return month_; }

// The loan is looked up by its account, which identifies it because a bank account carries one
// loan at most.
void DetcrdbnqWindow::loanChosen(int row) {
  if (row < 0 || row >= loans_->rowCount()) return;
  // Clears the loan shown before. The list itself is left alone, so row still points at the line
  // that was double-clicked.
  annuler();
  const auto state = loanOf(ui::data(), loans_->row(row).loan.id_cpt);
  // The list may be older than the data. If the loan has gone, the list is read again so that the
  // line disappears.
  if (!state) {
    warn(QStringLiteral("Ce crédit n'existe plus."));
    fillLoans();
    return;
  }
  loan_ = state->loan;
  ui::setNumber(principal_, state->loan.mont, 2);
  bank_->setText(state->bankName);
  start_->setText(store::dateText(state->loan.dt_db));
  end_->setText(store::dateText(state->loan.dt_fn));
  ui::setNumber(instalment_, state->loan.ech, 2);
  count_->setText(QString::number(state->loan.per));
  remaining_->setText(QString::number(state->remaining));
  // On a refusal the terms stay on view, but the month remains closed and the entry can't go on.
  if (auto refused = instalmentFunds(ui::data(), state->loan)) {
    refuse(*refused);
    return;
  }
  open(month_);
}

// Of the loan, just the account id is passed on, not the figures shown. An empty year arrives as
// 0.
store::Verdict DetcrdbnqWindow::finish() {
  if (!loan_) return store::Refusal{store::kWarningTitle, QStringLiteral("Choisissez un crédit.")};
  return storeInstalment(ui::data(),
                         {loan_->id_cpt, month_->currentText(), amountOf(year_).toWhole()});
}

}  // namespace treasury
