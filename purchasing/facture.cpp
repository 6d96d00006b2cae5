/*
 * Finds stored purchases and reprints one of them or the picture of its document. Each search step
 * closes the other search boxes and refills the grid through rows_; a purchase is then chosen by a
 * typed number that is found or by a double click in the grid. Both ways go through choose(),
 * which fills choice_, the value the two print steps depend on. dropChoice() empties it and turns
 * both print buttons off, and rechercher() reopens all the boxes for a new search.
 */
#include "purchasing/facture.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "purchasing/purchase_prints.h"
#include "store/text.h"
#include "ui/controls.h"
#include "ui/date_box.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/picture_frame.h"
#include "ui/search_boxes.h"
#include "ui/validators.h"

namespace purchasing {

FactureWindow::FactureWindow(QWidget* parent)
    : ui::Window(QStringLiteral("facture"), QStringLiteral("Factures d'achat"), parent) {
  chain_ = new ui::FieldChain(this);
  setEntryChain(chain_);
  build();
}

void FactureWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("FACTURES D'ACHAT"), this);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);
  rows_ = purchaseGrid({{QStringLiteral("NUMERO"), PurchaseColumn::Number},
                        {QStringLiteral("Montant"), PurchaseColumn::Total},
                        {QStringLiteral("Date"), PurchaseColumn::Date},
                        {QStringLiteral("Fournisseur"), PurchaseColumn::Supplier}},
                       this);
  grid_ = readOnlyGrid(this, QStringLiteral("grille"), rows_);
  layout->addWidget(grid_, 1);

  auto* lower = new QHBoxLayout;
  auto* search = new QGridLayout;
  auto* options = new QLabel(QStringLiteral("OPTIONS DE RECHERCHE"), this);
  search->addWidget(options, 0, 0, 1, 2);
  number_ = ui::textBox(this, "num_acht");
  number_->setValidator(ui::quantityValidator(number_, 10));
  supplier_ = ui::listBox(this, "nom_frn");
  date_ = ui::textBox(this, "date1");
  ui::makeDateBox(date_);
  part_ = ui::textBox(this, "cd_pce");
  part_->setMaxLength(20);
  // Built only after the four boxes exist, since it takes their pointers.
  searchBoxes_ = ui::SearchBoxes({number_, supplier_, date_, part_});
  search->addWidget(new QLabel(QStringLiteral("N° ........"), this), 1, 0);
  search->addWidget(number_, 1, 1);
  search->addWidget(new QLabel(QStringLiteral("Fournisseur ........"), this), 2, 0);
  search->addWidget(supplier_, 2, 1);
  search->addWidget(new QLabel(QStringLiteral("Date ........"), this), 3, 0);
  search->addWidget(date_, 3, 1);
  search->addWidget(new QLabel(QStringLiteral("Référance ........"), this), 4, 0);
  search->addWidget(part_, 4, 1);
  rechercher_ = ui::namedButton(this, "Command2", QStringLiteral("Rechercher"));
  search->addWidget(rechercher_, 5, 1);
  chosen_ = shownNumberBox(this, "Text2");
  search->addWidget(chosen_, 6, 1);
  print_ = ui::namedButton(this, "Command1", QStringLiteral("Aperçu"));
  search->addWidget(print_, 7, 1);
  lower->addLayout(search);

  auto* pictureSide = new QVBoxLayout;
  picture_ = new ui::PictureFrame(this);
  picture_->setObjectName(QStringLiteral("image"));
  picture_->setMinimumSize(240, 180);
  printPicture_ = ui::namedButton(this, "Command3", QStringLiteral("Aperçu"));
  pictureSide->addWidget(picture_, 1);
  pictureSide->addWidget(printPicture_);
  lower->addLayout(pictureSide, 1);
  layout->addLayout(lower);

  onClick(rechercher_, [this] { rechercher(); });
  chain_->onLeave(number_, [this] { runStep([this] { numberLeft(); }); });
  onPick(supplier_, [this] { supplierChosen(); });
  chain_->onLeave(supplier_, [this] {
    // Leaving the list with nothing selected starts no search, so the focus can pass through it.
    if (supplier_->currentIndex() >= 0) runStep([this] { supplierChosen(); });
  });
  chain_->onLeave(date_, [this] { runStep([this] { dateLeft(); }); });
  chain_->onLeave(part_, [this] { runStep([this] { partLeft(); }); });
  onDoubleClick(grid_, [this](int row) { purchaseChosen(row); });
  onClick(print_, [this] { printPurchase(); });
  onClick(printPicture_, [this] { printPicture(); });
}

// Opens with every purchase listed but the search boxes closed; "Rechercher" has the focus because
// it is the step that opens them.
void FactureWindow::start() {
  runStep([this] {
    fillSupplierNames(supplier_);
    searchOnly(nullptr);
    dropChoice();
    rows_->setRows(purchaseRows(ui::data()));
    rechercher_->setFocus();
  });
}

void FactureWindow::searchOnly(QWidget* box) { searchBoxes_.keepOnly(box); }

// Run before a new search fills the grid, so that a print button cannot act on a purchase from the
// previous result.
void FactureWindow::dropChoice() {
  choice_.reset();
  chosen_->setText(QStringLiteral("0"));
  print_->setEnabled(false);
  printPicture_->setEnabled(false);
}

// Starts over: no choice, all the boxes open and the full list back in the grid.
void FactureWindow::rechercher() {
  dropChoice();
  searchBoxes_.openAll();
  rows_->setRows(purchaseRows(ui::data()));
  number_->setFocus();
}

// A search box left empty starts no search, so Tab can pass it on the way to another one.
void FactureWindow::numberLeft() {
  // Blank, unreadable and 0 all become 0 here, and none of them starts a search.
  const qint64 number = ui::numberOf(number_->text()).value_or(0).toWhole();
  if (number == 0) return;
  searchOnly(number_);
  rows_->setRows(purchaseRows(ui::data(), store::where(&store::acht::num_acht, number)));
  // An exact number also chooses the purchase, without a double click in the grid. When it is not
  // found, any earlier choice is dropped.
  const auto found = choosePurchase(ui::data(), number);
  if (!found) {
    dropChoice();
    return;
  }
  choose(*found);
  // The focus goes to the print button only when the field chain reports a move onward, so leaving
  // the box in another way does not pull the user there.
  if (chain_->onward()) print_->setFocus();
}

void FactureWindow::supplierChosen() {
  searchOnly(supplier_);
  dropChoice();
  rows_->setRows(purchaseRowsOfSupplier(ui::data(), supplier_->currentText()));
}

void FactureWindow::dateLeft() {
  // Text that yields no date leaves the grid and the current choice as they are.
  const auto date = ui::dateIn(date_).date;
  if (!date) return;
  searchOnly(date_);
  dropChoice();
  rows_->setRows(purchaseRows(ui::data(), store::where(&store::acht::date_acht, *date)));
}

void FactureWindow::partLeft() {
  if (part_->text().trimmed().isEmpty()) return;
  searchOnly(part_);
  dropChoice();
  rows_->setRows(purchaseRowsWithPart(ui::data(), part_->text()));
}

// Chooses the purchase of a double-clicked row and shows its picture. The row is checked against
// the model's bounds first, and the purchase is looked up again by number because the grid holds
// rows read earlier.
void FactureWindow::purchaseChosen(int row) {
  if (row < 0 || row >= rows_->rowCount()) return;
  // Turned off before the lookup, so it stays off if the purchase is no longer found; choose()
  // turns it on again.
  print_->setEnabled(false);
  searchOnly(nullptr);
  const auto found = choosePurchase(ui::data(), rows_->row(row).number);
  if (!found) return;
  choose(*found);
  shownPicture_ = found->picture.trimmed();
  // The path is tried only when it is not empty. With no path, or a picture that does not load,
  // the frame is cleared so that the previous purchase's picture does not remain beside this one.
  if (shownPicture_.isEmpty() || !picture_->setPicture(shownPicture_)) picture_->clear();
  printPicture_->setEnabled(true);
  print_->setFocus();
}

void FactureWindow::choose(const PurchaseChoice& choice) {
  choice_ = choice;
  chosen_->setText(store::wholeNumberText(choice.number));
  print_->setEnabled(true);
}

void FactureWindow::printPurchase() {
  if (!choice_) return;
  // Supplier, extract and reprint all read choice_, so they must come before dropChoice().
  // Afterwards the grid is empty and the boxes are closed, and the next search begins with
  // "Rechercher".
  const QString supplierName = supplierNameOf(ui::data(), choice_->supplierId);
  const auto extract = purchaseExtract(ui::data(), choice_->number);
  deliver(reprint(extract, *choice_, supplierName, ReprintFrom::PurchaseList), this);
  dropChoice();
  searchOnly(nullptr);
  rows_->clear();
  rechercher_->setFocus();
}

// Unlike printPurchase(), this keeps the choice, so the picture can be printed again or the
// purchase printed after it.
void FactureWindow::printPicture() {
  if (!choice_) return;
  deliver(documentPicture(shownPicture_), this);
}

}  // namespace purchasing
