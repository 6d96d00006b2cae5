/*
 * Shows stored sales in a read-only grid, narrows them by one criterion at a time and reprints the
 * one picked. Each search step closes the other search boxes, forgets the earlier choice and
 * replaces the rows with those read by the sale_list functions. A sale becomes printable either by
 * typing its number or by double-clicking its row; both put it in choice_, which apercu() reads.
 * After a print the listing is emptied and the search boxes stay closed until "Rechercher" opens
 * them again.
 */
#include "invoicing/facturev.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "invoicing/sale_reprint.h"
#include "store/text.h"
#include "ui/controls.h"
#include "ui/date_box.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/search_boxes.h"
#include "ui/validators.h"

namespace invoicing {

namespace {

constexpr auto kRight = Qt::AlignRight | Qt::AlignVCenter;

}  // namespace

FacturevWindow::FacturevWindow(QWidget* parent)
    : ui::Window(QStringLiteral("facturev"), QStringLiteral("Factures de vente"), parent) {
  // The chain must exist before build(), which registers the leave handlers on it.
  chain_ = new ui::FieldChain(this);
  setEntryChain(chain_);
  build();
}

void FacturevWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("FACTURES DE VENTE"), this);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);
  // The cells are formatted as the grid asks for them: only the rows it shows.
  rows_ = new ui::GridModel<SaleRow>(
      {{QStringLiteral("NUMERO"), [](const SaleRow& r) { return QString::number(r.number); },
        kRight},
       {QStringLiteral("Montant"), [](const SaleRow& r) { return store::numberText(r.total, 2); },
        kRight},
       {QStringLiteral("Date"), [](const SaleRow& r) { return store::dateText(r.date); }},
       {QStringLiteral("Client"), [](const SaleRow& r) { return r.clientName; }}},
      this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("grille"));
  grid_->setModel(rows_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(grid_, 1);

  auto* options = new QGroupBox(QStringLiteral("OPTIONS DE RECHERCHE"), this);
  auto* search = new QGridLayout(options);
  number_ = ui::textBox(this, "num_vnt");
  number_->setValidator(ui::quantityValidator(number_, 10));
  client_ = ui::listBox(this, "nom_cln");
  date_ = ui::textBox(this, "date1");
  ui::makeDateBox(date_);
  part_ = ui::textBox(this, "cd_pce");
  part_->setMaxLength(20);
  // The group holds pointers to the four boxes, so it is filled only once they have been created.
  searchBoxes_ = ui::SearchBoxes({number_, client_, date_, part_});
  search->addWidget(new QLabel(QStringLiteral("N° ..............................."), this), 0, 0);
  search->addWidget(number_, 0, 1);
  search->addWidget(new QLabel(QStringLiteral("Client.............................."), this), 1, 0);
  search->addWidget(client_, 1, 1);
  search->addWidget(new QLabel(QStringLiteral("Date ..............................."), this), 2, 0);
  search->addWidget(date_, 2, 1);
  search->addWidget(new QLabel(QStringLiteral("Référance ..............................."), this),
                    3, 0);
  search->addWidget(part_, 3, 1);
  search->setColumnStretch(1, 1);
  auto* lower = new QHBoxLayout;
  lower->addWidget(options, 1);
  auto* side = new QVBoxLayout;
  rechercher_ = ui::namedButton(this, "Command2", QStringLiteral("Rechercher"));
  chosen_ = ui::shownBox(this, "Text2");
  chosen_->setAlignment(Qt::AlignRight);
  print_ = ui::namedButton(this, "Command1", QStringLiteral("Aperçu"));
  side->addWidget(rechercher_);
  side->addWidget(chosen_);
  side->addWidget(print_);
  side->addStretch();
  lower->addLayout(side);
  layout->addLayout(lower);

  onClick(rechercher_, [this] { rechercher(); });
  chain_->onLeave(number_, [this] { runStep([this] { numberLeft(); }); });
  onPick(client_, [this] { clientChosen(); });
  // Picking a name already searches; leaving the list searches again only while it is enabled and
  // has a selection. With index -1 there is no client to look for, and passing through would
  // replace the listing.
  chain_->onLeave(client_, [this] {
    if (client_->isEnabled() && client_->currentIndex() >= 0) runStep([this] { clientChosen(); });
  });
  chain_->onLeave(date_, [this] { runStep([this] { dateLeft(); }); });
  chain_->onLeave(part_, [this] { runStep([this] { partLeft(); }); });
  onDoubleClick(grid_, [this](int row) { saleChosen(row); });
  onClick(print_, [this] { apercu(); });
}

// Opens with every sale listed and the search boxes closed: searchOnly(nullptr) keeps none of
// them, so the focus goes to the button that opens them.
void FacturevWindow::start() {
  runStep([this] {
    client_->clear();
    for (const QString& name : ui::data().open<store::cln>().column(&store::cln::nom_cln))
      client_->addItem(name.trimmed());
    searchOnly(nullptr);
    dropChoice();
    listAll();
    rechercher_->setFocus();
  });
}

// Without a filter saleRows() takes the whole sales table.
void FacturevWindow::listAll() { rows_->setRows(saleRows(ui::data())); }

void FacturevWindow::searchOnly(QWidget* box) {
  searchBoxes_.keepOnly(box);
  // A search of another kind seeks no number: the number box shows 0.
  if (box && box != number_) number_->setText(QStringLiteral("0"));
}

// Keeps three things in step: the stored choice, the number shown beside the grid and the state of
// the print button. A new search calls it so that a sale picked from the former listing cannot be
// printed from the new one.
void FacturevWindow::dropChoice() {
  choice_.reset();
  chosen_->setText(QStringLiteral("0"));
  print_->setEnabled(false);
}

// The boxes are opened before the focus moves, since a disabled box cannot take it.
void FacturevWindow::rechercher() {
  dropChoice();
  searchBoxes_.openAll();
  listAll();
  number_->setFocus();
}

// An empty number or date box left starts no search, so Tab can pass it on the way to another
// one: it would otherwise empty the listing. The listing of every sale is what "Rechercher"
// shows. The part code is searched by its beginning, so an empty one finds every line.
void FacturevWindow::numberLeft() {
  // searchOnly() disables this box when another search is run, and a box closed that way must not
  // start a search when it is left.
  if (!number_->isEnabled()) return;
  if (number_->text().trimmed().isEmpty()) return;
  // Text that cannot be read as a number is searched as 0.
  const qint64 number = ui::numberOf(number_->text()).value_or(0).toWhole();
  searchOnly(number_);
  // The grid lists each sale bearing the number, whereas chooseSale() below takes the first of
  // them.
  rows_->setRows(saleRows(ui::data(), store::where(&store::vnt::num_vnt, number)));
  // The print may follow at once, but only of a sale that exists.
  choice_.reset();
  print_->setEnabled(false);
  // Printing is already withdrawn here, so the early return for an unknown number leaves nothing
  // to print.
  const auto found = chooseSale(ui::data(), number);
  if (!found) return;
  number_->setText(store::wholeNumberText(found->number));  // the listed sale's number
  choice_ = *found;
  print_->setEnabled(true);
  // The focus jumps to the print button only when the chain reports an onward move; otherwise it
  // stays where the user sent it.
  if (chain_->onward()) print_->setFocus();
}

void FacturevWindow::clientChosen() {
  searchOnly(client_);
  dropChoice();
  // The name is read after searchOnly(), which relies on keepOnly() leaving the content of the
  // kept box alone. partLeft() depends on the same rule.
  rows_->setRows(saleRowsOfClient(ui::data(), client_->currentText()));
}

void FacturevWindow::dateLeft() {
  if (!date_->isEnabled()) return;
  // The date is read and checked before anything is changed, so an unfinished entry leaves the
  // listing and the current choice as they were.
  const auto entry = ui::dateIn(date_);
  if (!entry.date) return;  // empty or not yet a whole date: the box keeps it to be finished
  searchOnly(date_);
  dropChoice();
  rows_->setRows(saleRows(ui::data(), store::where(&store::vnt::date_vnt, *entry.date)));
}

void FacturevWindow::partLeft() {
  if (!part_->isEnabled()) return;
  searchOnly(part_);
  dropChoice();
  // A sale comes back once per matching line: one with three lines whose codes begin with the
  // typed text fills three rows.
  rows_->setRows(saleRowsWithPart(ui::data(), part_->text()));
}

// Picks the sale of a double-clicked row. Only the number is taken from the grid; the values to
// print are read again from the table, and when no sale has that number any more the print button
// stays disabled.
void FacturevWindow::saleChosen(int row) {
  if (row < 0 || row >= rows_->rowCount()) return;
  print_->setEnabled(false);
  searchOnly(nullptr);
  const auto found = chooseSale(ui::data(), rows_->row(row).number);
  if (!found) return;
  choose(*found);
  print_->setFocus();
}

// The counterpart of dropChoice(): sets the choice, the shown number and the print button
// together.
void FacturevWindow::choose(const SaleChoice& choice) {
  choice_ = choice;
  chosen_->setText(store::wholeNumberText(choice.number));
  print_->setEnabled(true);
}

// Prints from choice_, so dropChoice() has to come after printSale(), which receives a reference
// into it. The client's name and the lines are read at this moment, not kept from the listing.
void FacturevWindow::apercu() {
  if (!choice_) return;
  auto& db = ui::data();
  const QString clientName = clientNameOf(db, choice_->clientId);
  printSale(*choice_, clientName, saleExtract(db, choice_->number), this);
  dropChoice();
  searchOnly(nullptr);
  rows_->clear();
  rechercher_->setFocus();
}

}  // namespace invoicing
