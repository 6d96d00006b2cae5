/*
 * Lists delivery notes and records the supplier's invoice on one of them. A supplier narrows the
 * list, a double-click on a row loads the purchase into the boxes, and leaving the date box
 * decides whether the storing button is enabled. purchase_ links these steps: 0 means that nothing
 * is chosen, and both dateLeft() and valider() depend on it. After a recording, forgetPurchase()
 * ends the choice and sends the focus back to the supplier list.
 */
#include "purchasing/listbl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "purchasing/delivery_notes.h"
#include "store/text.h"
#include "ui/controls.h"
#include "ui/date_box.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/picture_frame.h"
#include "ui/validators.h"

namespace purchasing {

ListblWindow::ListblWindow(QWidget* parent)
    : ui::Window(QStringLiteral("listbl"), QStringLiteral("Facture non parvenus"), parent) {
  chain_ = new ui::FieldChain(this);
  setEntryChain(chain_);
  build();
}

void ListblWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  supplier_ = ui::listBox(this, "nom_frn");
  top->addWidget(new QLabel(QStringLiteral("Fournisseur"), this), 0, 0);
  top->addWidget(supplier_, 0, 1);
  layout->addLayout(top);

  auto* heading = new QLabel(QStringLiteral("BON DE LIVRAISON"), this);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);
  rows_ = purchaseGrid({{QStringLiteral("Numéro"), PurchaseColumn::Number},
                        {QStringLiteral("Montant"), PurchaseColumn::Total},
                        {QStringLiteral("Date"), PurchaseColumn::Date},
                        {QStringLiteral("Fournisseur"), PurchaseColumn::Supplier}},
                       this);
  grid_ = readOnlyGrid(this, QStringLiteral("grille"), rows_);
  layout->addWidget(grid_, 1);

  auto* bottom = new QGridLayout;
  chosen_ = shownNumberBox(this, "Text2");
  number_ = ui::textBox(this, "numf");
  number_->setValidator(ui::quantityValidator(number_, 10));
  date_ = ui::textBox(this, "datef");
  ui::makeDateBox(date_);
  photo_ = ui::namedButton(this, "c10", QStringLiteral("Inerer la photo"));
  valider_ = ui::namedButton(this, "command1", QStringLiteral("Valider"));
  picture_ = new ui::PictureFrame(this);
  picture_->setObjectName(QStringLiteral("image"));
  picture_->setMinimumSize(240, 180);
  bottom->addWidget(chosen_, 0, 0, 1, 2);
  bottom->addWidget(new QLabel(QStringLiteral("Facture N° ........"), this), 1, 0);
  bottom->addWidget(number_, 1, 1);
  bottom->addWidget(new QLabel(QStringLiteral("Du ........"), this), 2, 0);
  bottom->addWidget(date_, 2, 1);
  bottom->addWidget(photo_, 3, 0);
  bottom->addWidget(valider_, 3, 1);
  bottom->addWidget(picture_, 0, 2, 4, 1);
  bottom->setColumnStretch(2, 1);
  layout->addLayout(bottom);

  onPick(supplier_, [this] { supplierChosen(); });
  // Leaving the list with a supplier selected filters the rows too; with index -1 the current rows
  // stay.
  chain_->onLeave(supplier_, [this] {
    if (supplier_->currentIndex() >= 0) runStep([this] { supplierChosen(); });
  });
  onDoubleClick(grid_, [this](int row) { purchaseChosen(row); });
  chain_->onLeave(number_, [this] { runStep([this] { numberLeft(); }); });
  chain_->onLeave(date_, [this] { runStep([this] { dateLeft(); }); });
  onClick(photo_, [this] { choosePicture(); });
  onClick(valider_, [this] { valider(); });
}

void ListblWindow::start() {
  runStep([this] {
    chosen_->setText(QStringLiteral("0"));
    for (QWidget* w : std::initializer_list<QWidget*>{valider_, number_, date_, photo_}) {
      w->setEnabled(false);
    }
    fillSupplierNames(supplier_);
    rows_->setRows(deliveryNotesAwaitingInvoice(ui::data()));
    supplier_->setFocus();
  });
}

void ListblWindow::supplierChosen() {
  rows_->setRows(deliveryNotesOfSupplier(ui::data(), supplier_->currentText()));
}

void ListblWindow::purchaseChosen(int row) {
  if (row < 0 || row >= rows_->rowCount()) return;
  // Disabled before the purchase is read, so the button does not carry over from an earlier row:
  // the date box must be left again with valid values before storing.
  valider_->setEnabled(false);
  const auto choice = choosePurchase(ui::data(), rows_->row(row).number);
  if (!choice) return;
  purchase_ = choice->number;
  chosen_->setText(store::wholeNumberText(purchase_));
  // A blank path and a picture that cannot be set both end in an empty frame, so the image of the
  // previous purchase does not remain.
  if (choice->picture.trimmed().isEmpty() || !picture_->setPicture(choice->picture.trimmed())) {
    picture_->clear();
  }
  number_->setText(store::wholeNumberText(choice->documentNumber));
  date_->setText(store::dateText(choice->documentDate));
  // The stored picture is only displayed. picturePath_ is for a file chosen for this receipt, and
  // a path left from another purchase would otherwise be recorded here.
  picturePath_.clear();
  if (choice->deliveryNote == 1) {
    for (QWidget* w : std::initializer_list<QWidget*>{number_, date_, photo_}) w->setEnabled(true);
    number_->setFocus();
  }
}

void ListblWindow::numberLeft() {
  // Unreadable text counts as 0, the same as no number. A number enables the date box, while 0
  // withdraws storing without touching the date.
  const bool given = ui::numberOf(number_->text()).value_or(0) != 0;
  if (given) {
    date_->setEnabled(true);
  } else {
    valider_->setEnabled(false);
  }
}

void ListblWindow::dateLeft() {
  // All three are required: a chosen purchase, a readable date and a number other than 0. With
  // purchase 12 and number 845 but no date, ready is false and the button is disabled.
  const bool ready =
      purchase_ != 0 && ui::dateIn(date_).date && ui::numberOf(number_->text()).value_or(0) != 0;
  valider_->setEnabled(ready);
  if (ready && chain_->onward()) valider_->setFocus();
}

void ListblWindow::choosePicture() {
  picturePath_ = picture_->choose(QStringLiteral("Inerer la photo"));
}

void ListblWindow::valider() {
  if (purchase_ == 0) return;
  InvoiceReceipt receipt;
  receipt.purchase = purchase_;
  receipt.documentNumber = ui::numberOf(number_->text()).value_or(0).toWhole();
  receipt.documentDate = ui::dateIn(date_).date.value_or(QDate());
  receipt.picture = picturePath_;
  switch (recordInvoice(ui::data(), receipt)) {
    case InvoiceOutcome::Incomplete:
      // The focus goes to the first box to complete: number 0 or -3 selects number_, number 845
      // selects date_. purchase_ is kept, so the entry can go on.
      valider_->setEnabled(false);
      (receipt.documentNumber <= 0 ? number_ : date_)->setFocus();
      return;
    case InvoiceOutcome::NotAwaited:
      // Recorded meanwhile on another workstation: show the list as it stands now.
      forgetPurchase();
      // forgetPurchase() leaves the supplier selected, so this test still tells which list to
      // reread: that supplier's notes, or those of all suppliers when none is selected.
      rows_->setRows(supplier_->currentIndex() >= 0
                         ? deliveryNotesOfSupplier(ui::data(), supplier_->currentText())
                         : deliveryNotesAwaitingInvoice(ui::data()));
      return;
    case InvoiceOutcome::Recorded:
      forgetPurchase();
      // The grid is emptied rather than reread; choosing a supplier, or leaving the list with one
      // selected, fills it again.
      rows_->clear();
      return;
  }
}

void ListblWindow::forgetPurchase() {
  // With 0 here, dateLeft() keeps the button disabled and valider() returns at once, until
  // purchaseChosen() finds another purchase.
  purchase_ = 0;
  chosen_->setText(QStringLiteral("0"));
  picturePath_.clear();
  valider_->setEnabled(false);
  photo_->setEnabled(false);
  supplier_->setFocus();
}

}  // namespace purchasing
