/*
 * Builds the head of a stored purchase and fills it in one direction, from stored data to widgets;
 * nothing here writes to the store. fillNumbers loads the list, chosenNumber gives the caller the
 * key of the choice, and show takes a purchase that is already loaded. The list and the boxes are
 * children of the widget, which deletes them with itself.
 */
#include "purchasing/purchase_display.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "purchasing/stored_purchase.h"
#include "store/text.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"

namespace purchasing {

namespace {

// Decodes the caption as UTF-8 because it arrives as a plain char literal with accents, then adds
// 34 dots whatever its length.
QString dotted(const char* text) { return QString::fromUtf8(text) + QString(34, u'.'); }

}  // namespace

PurchaseDisplay::PurchaseDisplay(QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  // Makes one disabled box; amounts are aligned right so that their decimals line up.
  auto box = [this](const char* name, bool money) {
    auto* b = ui::shownBox(this, name);
    b->setEnabled(false);
    if (money) b->setAlignment(Qt::AlignRight);
    return b;
  };
  auto label = [this](const QString& text) { return new QLabel(text, this); };
  numbers_ = ui::listBox(this, "num_acht");
  date_ = box("date_acht", false);
  supplier_ = box("nom_frn", false);
  total_ = box("mont_acht", true);
  advance_ = box("av_acht", true);
  cheque_ = box("mont_chfrn", true);
  chequeNumber_ = box("num_chfrn", false);
  debitDate_ = box("dtdb_chfrn", false);
  rest_ = box("reste", true);
  const QString dhs = QStringLiteral("DHS");
  grid->addWidget(label(dotted("Numéro Facture")), 0, 0);
  grid->addWidget(numbers_, 0, 1);
  grid->addWidget(label(dotted("Date")), 1, 0);
  grid->addWidget(date_, 1, 1);
  grid->addWidget(label(dotted("Fournisseur")), 2, 0);
  grid->addWidget(supplier_, 2, 1, 1, 3);
  grid->addWidget(label(dotted("Total Facture")), 3, 0);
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
  // The list starts disabled too, so a window has to enable it through numbers() before a user can
  // choose.
  numbers_->setEnabled(false);
}

void PurchaseDisplay::fillNumbers() {
  numbers_->clear();
  ui::data().open<store::acht>().forEach({}, [&](qint64, const store::acht& a) {
    // The number is kept as item data as well, so chosenNumber needn't parse the displayed text.
    numbers_->addItem(QString::number(a.num_acht), a.num_acht);
    return true;
  });
  // QComboBox makes the first item added to an empty list current; without this reset the first
  // purchase would appear chosen.
  numbers_->setCurrentIndex(-1);
}

qint64 PurchaseDisplay::chosenNumber() const {
  return numbers_->currentIndex() < 0 ? 0 : numbers_->currentData().toLongLong();
}

void PurchaseDisplay::show(const StoredPurchase& p) {
  date_->setText(store::dateText(p.header.date_acht));
  supplier_->setText(p.supplierName.trimmed());
  ui::setNumber(total_, p.header.mont_acht, 2);
  ui::setNumber(advance_, p.header.av_acht, 2);
  ui::setNumber(cheque_, p.chequeAmount(), 2);
  // Without a cheque both cheque boxes are blanked, otherwise they would keep the values of the
  // purchase shown before.
  chequeNumber_->setText(p.cheque ? p.cheque->num_chfrn.trimmed() : QString());
  debitDate_->setText(p.cheque ? store::dateText(p.cheque->dtdb_chfrn) : QString());
  ui::setNumber(rest_, p.rest(), 2);
}

void PurchaseDisplay::clear() {
  // Dropping a choice emits the list's change signals, so the boxes are emptied afterwards and end
  // blank whatever a connected slot wrote.
  numbers_->setCurrentIndex(-1);
  for (QLineEdit* b :
       {date_, supplier_, total_, advance_, cheque_, chequeNumber_, debitDate_, rest_})
    b->clear();
}

}  // namespace purchasing
