#include "sales/ann_vnt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "sales/sale_window_parts.h"
#include "store/text.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/prompts.h"

namespace sales {

namespace {

QString money(const store::Decimal& amount) { return store::numberText(amount, 2); }

}  // namespace

AnnVntWindow::AnnVntWindow(QWidget* parent)
    : ui::Window(QStringLiteral("ann_vnt"), QStringLiteral("Annulation_Vente"), parent) {
  build();
  annuler();
}

void AnnVntWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QGridLayout;
  auto label = [this](const QString& text) { return new QLabel(text, this); };
  const QString dots = QStringLiteral("..................................");
  numbers_ = ui::listBox(this, "num_vnt");
  date_ = ui::shownBox(this, "date_vnt");
  client_ = ui::shownBox(this, "nom_cln");
  total_ = ui::shownBox(this, "mont_vnt");
  advance_ = ui::shownBox(this, "av_vnt");
  cheque_ = ui::shownBox(this, "mont_chcln");
  chequeNumber_ = ui::shownBox(this, "num_chcln");
  debitDate_ = ui::shownBox(this, "dtdb_chcln");
  rest_ = ui::shownBox(this, "reste");
  for (QLineEdit* box : {total_, advance_, cheque_, rest_}) box->setAlignment(Qt::AlignRight);
  fields->addWidget(label(QStringLiteral("Numéro Facture") + dots), 0, 0);
  fields->addWidget(numbers_, 0, 1);
  fields->addWidget(label(QStringLiteral("Date") + dots), 1, 0);
  fields->addWidget(date_, 1, 1);
  fields->addWidget(label(QStringLiteral("Client") + dots), 2, 0);
  fields->addWidget(client_, 2, 1, 1, 3);
  fields->addWidget(label(QStringLiteral("Total Facture") + dots), 3, 0);
  fields->addWidget(total_, 3, 1);
  fields->addWidget(label(QStringLiteral("DHS")), 3, 2);
  fields->addWidget(label(QStringLiteral("Avance")), 4, 0);
  fields->addWidget(advance_, 4, 1);
  fields->addWidget(label(QStringLiteral("DHS")), 4, 2);
  fields->addWidget(label(QStringLiteral("Chèque")), 5, 0);
  auto* cheque = new QHBoxLayout;
  cheque->addWidget(label(QStringLiteral("Montant")));
  cheque->addWidget(cheque_);
  cheque->addWidget(label(QStringLiteral("DHS")));
  cheque->addWidget(label(QStringLiteral("N°")));
  cheque->addWidget(chequeNumber_);
  cheque->addWidget(label(QStringLiteral("Date débit prévu")));
  cheque->addWidget(debitDate_);
  fields->addLayout(cheque, 5, 1, 1, 3);
  fields->addWidget(label(QStringLiteral("Reste")), 6, 0);
  fields->addWidget(rest_, 6, 1);
  fields->addWidget(label(QStringLiteral("DHS")), 6, 2);
  layout->addLayout(fields);

  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  lines_ = new ui::GridModel<CancelLine>(
      {{QStringLiteral("REF"), [](const CancelLine& l) { return QVariant(l.code.trimmed()); }},
       {QStringLiteral("QAUNTITE"), [](const CancelLine& l) { return QVariant(l.quantity); },
        right},
       {QStringLiteral("PU"), [](const CancelLine& l) { return QVariant(money(l.price)); }, right},
       {QStringLiteral("Pièce"), [](const CancelLine& l) { return QVariant(l.name.trimmed()); }}},
      this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("grille"));
  grid_->setModel(lines_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(grid_);

  auto* buttons = new QHBoxLayout;
  c1_ = ui::namedButton(this, "c1", QStringLiteral("Autre Facture"));
  buttons->addWidget(c1_);
  valider_ = ui::namedButton(this, "c2", QStringLiteral("Valider"));
  buttons->addWidget(valider_);
  c4_ = ui::namedButton(this, "c4", QStringLiteral("Annuler"));
  buttons->addWidget(c4_);
  layout->addLayout(buttons);

  onClick(c1_, [this] { autreFacture(); });
  onClick(valider_, [this] { valider(); });
  onClick(c4_, [this] { annuler(); });
  setClearing(c1_);
  setClearing(c4_);
  onChoice(numbers_, [this] { numberChosen(); });
}

void AnnVntWindow::start() { c1_->setFocus(); }

void AnnVntWindow::annuler() {
  setEntryInProgress(false);
  shown_.reset();
  numbers_->clear();
  for (QLineEdit* box :
       {date_, client_, total_, advance_, cheque_, chequeNumber_, debitDate_, rest_}) {
    box->clear();
  }
  for (QLineEdit* box : {total_, advance_, cheque_, rest_}) box->setText(money(0));
  lines_->clear();
  numbers_->setEnabled(false);
  valider_->setEnabled(false);
  c1_->setEnabled(true);
  c4_->setEnabled(true);
}

void AnnVntWindow::autreFacture() {
  annuler();
  setEntryInProgress(true);
  for (const qint64 n : saleNumbers(ui::data())) numbers_->addItem(QString::number(n));
  numbers_->setCurrentIndex(-1);
  numbers_->setEnabled(true);
  numbers_->setFocus();
}

void AnnVntWindow::numberChosen() {
  bool ok = false;
  const qint64 number = numbers_->currentText().toLongLong(&ok);
  if (!ok) return;
  shown_ = saleToCancel(ui::data(), number);
  if (!shown_) {
    ui::prompts().tell(this, kInformation, kNoOpenSale);
    numbers_->setFocus();
    return;
  }
  date_->setText(store::dateText(shown_->date));
  client_->setText(shown_->clientName.trimmed());
  total_->setText(money(shown_->total));
  advance_->setText(money(shown_->advance));
  cheque_->setText(money(shown_->cheque));
  chequeNumber_->setText(shown_->chequeNumber.trimmed());
  debitDate_->setText(store::dateText(shown_->debitDate));
  rest_->setText(money(shown_->rest));
  lines_->setRows(shown_->lines);
  numbers_->setEnabled(false);
  valider_->setEnabled(true);
  valider_->setFocus();
}

void AnnVntWindow::valider() {
  if (!shown_) return;
  if (const auto refused = cancelSale(ui::data(), shown_->number)) {
    showRefusal(store::warning(refused->text));
    return;
  }
  annuler();
  c1_->setFocus();
}

}  // namespace sales
