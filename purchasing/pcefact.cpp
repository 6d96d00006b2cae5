/*
 * Shows the counts and purchases of one part and reprints a purchase chosen from them. Leaving the
 * reference box runs lookUp(), which fills the counts and the grid; a double-click on a row sets
 * pick_, and the button prints that pick. pick_, the number shown beside the button and the
 * button's state belong together, and dropPick() resets the three at once.
 */
#include "purchasing/pcefact.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "purchasing/part_statistics.h"
#include "purchasing/purchase_prints.h"
#include "store/text.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/name_list.h"
#include "ui/prompts.h"

namespace purchasing {

namespace {

const QString kNotFound = QStringLiteral("Pièce Introuvable");
const QString kInformation = QStringLiteral("Information");

QLineEdit* countBox(QWidget* parent, const char* name) {
  auto* box = shownNumberBox(parent, name);
  box->setMaxLength(8);
  return box;
}

}  // namespace

PcefactWindow::PcefactWindow(QWidget* parent)
    : ui::Window(QStringLiteral("pcefact"), QStringLiteral("Recherche_pièce"), parent) {
  chain_ = new ui::FieldChain(this);
  setEntryChain(chain_);
  build();
}

void PcefactWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  reference_ = ui::textBox(this, "cd_pce");
  reference_->setMaxLength(20);
  codes_ = ui::listBox(this, "liste");
  // A click on the list keeps the focus in the reference box, so opening the list does not
  // look the box's reference up; the choice then puts its code there.
  codes_->setFocusPolicy(Qt::TabFocus);
  bought_ = countBox(this, "achetees");
  sold_ = countBox(this, "vendus");
  stock_ = countBox(this, "stock");
  top->addWidget(new QLabel(QStringLiteral("Référance ..............................."), this), 0,
                 0);
  top->addWidget(reference_, 0, 1);
  top->addWidget(new QLabel(QStringLiteral("{"), this), 0, 2);
  top->addWidget(codes_, 0, 3);
  top->addWidget(new QLabel(QStringLiteral("Nombre achetées"), this), 1, 0);
  top->addWidget(bought_, 1, 1);
  top->addWidget(new QLabel(QStringLiteral("Nombre vendus"), this), 2, 0);
  top->addWidget(sold_, 2, 1);
  top->addWidget(new QLabel(QStringLiteral("Stock"), this), 3, 0);
  top->addWidget(stock_, 3, 1);
  layout->addLayout(top);

  auto* heading = new QLabel(QStringLiteral("FACTURES D'ACHAT"), this);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);
  rows_ = purchaseGrid({{QStringLiteral("Numéro"), PurchaseColumn::Number},
                        {QStringLiteral("Date"), PurchaseColumn::Date},
                        {QStringLiteral("Fournisseur"), PurchaseColumn::Supplier},
                        {QStringLiteral("Montant"), PurchaseColumn::Total}},
                       this);
  grid_ = readOnlyGrid(this, QStringLiteral("grille"), rows_);
  layout->addWidget(grid_, 1);

  auto* bottom = new QGridLayout;
  picked_ = countBox(this, "num_acht");
  // Replaces the limit of 8 set by countBox(), since this box shows a purchase number instead of a
  // count.
  picked_->setMaxLength(10);
  print_ = ui::namedButton(this, "Command1", QStringLiteral("Aperçu"));
  bottom->addWidget(picked_, 0, 0);
  bottom->addWidget(print_, 0, 1);
  layout->addLayout(bottom);

  // The look-up hangs on leaving the box, so a code picked in the list reaches it the same way as
  // a typed one.
  chain_->onLeave(reference_, [this] { runStep([this] { lookUp(); }); });
  onPick(codes_, [this] { codePicked(); });
  onDoubleClick(grid_, [this](int row) { purchasePicked(row); });
  onClick(print_, [this] { printPurchase(); });
}

void PcefactWindow::start() {
  runStep([this] {
    for (QLineEdit* box : {bought_, sold_, stock_}) box->setText(QStringLiteral("0"));
    // Before a purchase is picked there is nothing to print, so the button starts disabled.
    dropPick();
    ui::fillNames(codes_, &store::pce::cd_pce);
    reference_->setFocus();
  });
}

void PcefactWindow::dropPick() {
  pick_.reset();
  picked_->setText(QStringLiteral("0"));
  print_->setEnabled(false);
}

void PcefactWindow::lookUp() {
  // A pick made under the previous reference must not stay printable, so it goes before the new
  // reference is even tested.
  dropPick();
  const QString reference = reference_->text();
  // Cleared ahead of the test so that an unknown or blank reference leaves an empty grid beside
  // counts of 0, not the previous part's purchases.
  rows_->clear();
  if (!partByExactCode(ui::data(), reference)) {
    for (QLineEdit* box : {bought_, sold_, stock_}) box->setText(QStringLiteral("0"));
    ui::prompts().tell(this, kInformation, kNotFound);
    return;
  }
  rows_->setRows(purchaseRowsWithPart(ui::data(), reference));
  const PartCounts counts = partCounts(ui::data(), reference);
  bought_->setText(store::wholeNumberText(counts.bought));
  sold_->setText(store::wholeNumberText(counts.sold));
  stock_->setText(store::wholeNumberText(counts.inStock));
}

void PcefactWindow::codePicked() {
  if (codes_->currentIndex() < 0) return;
  reference_->setText(codes_->currentText().trimmed());
  // Picking a code does not look it up by itself: the focus is put in the box, and lookUp() runs
  // when the user leaves it.
  reference_->setFocus();
}

void PcefactWindow::purchasePicked(int row) {
  if (row < 0 || row >= rows_->rowCount()) return;
  pick_ = choosePurchase(ui::data(), rows_->row(row).number);
  if (!pick_) return;
  picked_->setText(store::wholeNumberText(pick_->number));
  print_->setEnabled(true);
  print_->setFocus();
}

void PcefactWindow::printPurchase() {
  // pick_ is tested here as well because a double-click for which choosePurchase() returns nothing
  // empties it without changing the button.
  if (!pick_) return;
  const auto extract = purchaseExtract(ui::data(), pick_->number);
  deliver(reprint(extract, *pick_, QString(), ReprintFrom::PartStatistics), this);
  // Dropped only after the printing, because both purchaseExtract() and reprint() are given values
  // from pick_.
  dropPick();
  reference_->clear();
  // The grid keeps the part's purchases, so another one can be picked at once.
  grid_->setFocus();
}

}  // namespace purchasing
