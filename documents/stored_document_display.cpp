/*
 * Builds and drives the panel that shows the head of one stored document, and makes the three
 * buttons that go with it. The panel starts idle; offer() fills the number list, chosenNumber()
 * tells which one was picked, show() fills the boxes from a head loaded elsewhere, and clear()
 * brings the panel back to idle. The list's enabled state follows that cycle: on after offer(),
 * off after show() and clear(). The reactions to the buttons and the list come in as callbacks, so
 * nothing here loads or saves a document.
 */
#include "documents/stored_document_display.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "store/text.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/window.h"

namespace documents {

namespace {

QString dotted(const QString& text) { return text + QString(34, u'.'); }

}  // namespace

// The nine strings fill the members by position, so their order must follow the struct's. rest and
// zeroWhenIdle are left out and keep their defaults, "reste" and false; a caller can change them
// on the returned value before building the display.
StoredHeadNames StoredHeadNames::purchase() {
  return {QStringLiteral("num_acht"),   QStringLiteral("date_acht"), QStringLiteral("Fournisseur"),
          QStringLiteral("nom_frn"),    QStringLiteral("mont_acht"), QStringLiteral("av_acht"),
          QStringLiteral("mont_chfrn"), QStringLiteral("num_chfrn"), QStringLiteral("dtdb_chfrn")};
}

StoredHeadNames StoredHeadNames::sale() {
  return {QStringLiteral("num_vnt"),    QStringLiteral("date_vnt"),  QStringLiteral("Client"),
          QStringLiteral("nom_cln"),    QStringLiteral("mont_vnt"),  QStringLiteral("av_vnt"),
          QStringLiteral("mont_chcln"), QStringLiteral("num_chcln"), QStringLiteral("dtdb_chcln")};
}

StoredDocumentDisplay::StoredDocumentDisplay(StoredHeadNames names, QWidget* parent)
    : QWidget(parent), zeroWhenIdle_(names.zeroWhenIdle) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  auto box = [this](const QString& name, bool money) {
    auto* b = ui::shownBox(this, name.toLatin1().constData());
    b->setEnabled(false);
    if (money) b->setAlignment(Qt::AlignRight);
    return b;
  };
  auto label = [this](const QString& text) { return new QLabel(text, this); };
  numbers_ = ui::listBox(this, names.number.toLatin1().constData());
  date_ = box(names.date, false);
  party_ = box(names.party, false);
  total_ = box(names.total, true);
  advance_ = box(names.advance, true);
  cheque_ = box(names.cheque, true);
  chequeNumber_ = box(names.chequeNumber, false);
  debitDate_ = box(names.debitDate, false);
  rest_ = box(names.rest, true);
  const QString dhs = QStringLiteral("DHS");
  grid->addWidget(label(dotted(QStringLiteral("Numéro Facture"))), 0, 0);
  grid->addWidget(numbers_, 0, 1);
  grid->addWidget(label(dotted(QStringLiteral("Date"))), 1, 0);
  grid->addWidget(date_, 1, 1);
  grid->addWidget(label(dotted(names.partyLabel)), 2, 0);
  grid->addWidget(party_, 2, 1, 1, 3);
  grid->addWidget(label(dotted(QStringLiteral("Total Facture"))), 3, 0);
  grid->addWidget(total_, 3, 1);
  grid->addWidget(label(dhs), 3, 2);
  grid->addWidget(label(QStringLiteral("Avance")), 4, 0);
  grid->addWidget(advance_, 4, 1);
  grid->addWidget(label(dhs), 4, 2);
  grid->addWidget(label(QStringLiteral("Chèque")), 5, 0);
  grid->addWidget(label(QStringLiteral("Montant")), 5, 1);
  grid->addWidget(cheque_, 5, 2);
  grid->addWidget(label(dhs), 5, 3);
  grid->addWidget(label(QStringLiteral("N°")), 6, 1);
  grid->addWidget(chequeNumber_, 6, 2);
  grid->addWidget(label(QStringLiteral("Date débit prévu")), 7, 1);
  grid->addWidget(debitDate_, 7, 2);
  grid->addWidget(label(QStringLiteral("Reste")), 8, 0);
  grid->addWidget(rest_, 8, 1);
  grid->addWidget(label(dhs), 8, 2);
  // Comes last because clear() goes through the list and all eight boxes, whose pointers are unset
  // until the lines above have run.
  clear();
}

void StoredDocumentDisplay::offer(const std::vector<qint64>& numbers) {
  numbers_->clear();
  // Each number is kept twice, as the text shown and as the item data that chosenNumber() reads
  // back without parsing.
  for (const qint64 n : numbers) numbers_->addItem(QString::number(n), n);
  // Qt selects the first item added to an empty combo box, so the index is put back to -1;
  // otherwise chosenNumber() would return the first number before anyone had picked one.
  numbers_->setCurrentIndex(-1);
  numbers_->setEnabled(true);
  numbers_->setFocus();
}

qint64 StoredDocumentDisplay::chosenNumber() const {
  return numbers_->currentIndex() < 0 ? 0 : numbers_->currentData().toLongLong();
}

// Declaring show with a parameter hides QWidget::show() in this class, so a plain show() needs a
// QWidget pointer or a qualified call. The list is disabled but not emptied: chosenNumber() keeps
// returning the document's number until clear() or offer().
void StoredDocumentDisplay::show(const StoredHead& head) {
  numbers_->setEnabled(false);
  date_->setText(store::dateText(head.date));
  party_->setText(head.party.trimmed());
  ui::setNumber(total_, head.total, 2);
  ui::setNumber(advance_, head.advance, 2);
  ui::setNumber(cheque_, head.cheque, 2);
  chequeNumber_->setText(head.chequeNumber.trimmed());
  debitDate_->setText(head.debitDate.isNull() ? QString() : store::dateText(head.debitDate));
  ui::setNumber(rest_, head.rest, 2);
}

void StoredDocumentDisplay::clear() {
  numbers_->clear();
  numbers_->setEnabled(false);
  for (QLineEdit* b : {date_, party_, total_, advance_, cheque_, chequeNumber_, debitDate_, rest_})
    b->clear();
  // Only the four amounts get a zero; the dates, the party and the cheque number stay empty in
  // either case.
  if (zeroWhenIdle_) {
    for (QLineEdit* b : {total_, advance_, cheque_, rest_}) ui::setNumber(b, store::Decimal(0), 2);
  }
}

StoredDocumentButtons storedDocumentButtons(ui::Window& window, QBoxLayout* layout,
                                            QComboBox* numbers, StoredDocumentSteps steps) {
  StoredDocumentButtons b{ui::namedButton(&window, "c1", QStringLiteral("Autre Facture")),
                          ui::namedButton(&window, "c2", QStringLiteral("Valider")),
                          ui::namedButton(&window, "c4", QStringLiteral("Annuler"))};
  window.onClick(b.autreFacture, std::move(steps.autreFacture));
  window.onClick(b.valider, std::move(steps.valider));
  window.onClick(b.annuler, std::move(steps.annuler));
  ui::Window::setClearing(b.autreFacture);
  ui::Window::setClearing(b.annuler);
  window.onChoice(numbers, std::move(steps.numberChosen));
  auto* row = new QHBoxLayout;
  for (QPushButton* button : {b.autreFacture, b.valider, b.annuler}) row->addWidget(button);
  layout->addLayout(row);
  return b;
}

}  // namespace documents
