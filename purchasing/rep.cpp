/*
 * Runs an entry that opens one step at a time: a part, by code or from the grid, then a depot,
 * then quantity, price and discount, and last the button that stores. The handlers share part_,
 * the part taken; depotChosen() and valider() do nothing while it is empty. Each handler enables
 * the next box, and a change of part or depot closes the later steps again. Storing goes through
 * storeCarryForward(), whose refusal is shown while the entry stays open.
 */
#include "purchasing/rep.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/part_lookup.h"
#include "purchasing/purchase_store.h"
#include "purchasing/stock_movements.h"
#include "store/lookups.h"
#include "store/stock.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"
#include "ui/validators.h"

namespace purchasing {

namespace {

const QString kNoCode = QStringLiteral("   Code pièce introuvable      ");

QString dotted(const QString& text) { return text + QString(30, u'.'); }

}  // namespace

// The order matters: connectChain() attaches handlers to boxes that build() creates, and annuler()
// sets the opening state on those boxes through chain_.
RepWindow::RepWindow(QWidget* parent)
    : ui::Window(QStringLiteral("rep"), QStringLiteral("Report_stock"), parent) {
  chain_ = new ui::FieldChain(this);
  build();
  connectChain();
  annuler();
}

void RepWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto label = [this](const QString& text) { return new QLabel(text, this); };

  auto* top = new QHBoxLayout;
  names_ = ui::listBox(this, "lib_cat");
  top->addWidget(label(QStringLiteral("Liste_Pièces")));
  top->addWidget(names_, 1);
  layout->addLayout(top);

  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("grille"));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The columns show trimmed texts, but each row keeps the whole store::pce, so a double click
  // hands takePart() the code as stored.
  parts_ = new ui::GridModel<store::pce>(
      {{QStringLiteral("REF"), [](const store::pce& p) { return QVariant(p.cd_pce.trimmed()); }},
       {QStringLiteral("Pièce"),
        [](const store::pce& p) { return QVariant(p.lib_pce.trimmed()); }}},
      this);
  grid_->setModel(parts_);
  layout->addWidget(grid_);

  auto* entry = new QGridLayout;
  code_ = ui::textBox(this, "cd_pce", 20);
  codes_ = ui::listBox(this, "liste");
  description_ = ui::shownBox(this, "lib_pce");
  depot_ = ui::listBox(this, "lib_dpt");
  quantity_ = ui::textBox(this, "qte");
  quantity_->setValidator(ui::quantityValidator(quantity_, 9));
  price_ = ui::textBox(this, "pv");
  price_->setValidator(new ui::NumberValidator(9, 2, price_));
  discount_ = ui::textBox(this, "rem");
  discount_->setValidator(new ui::NumberValidator(9, 2, discount_));
  for (QLineEdit* box : {quantity_, price_, discount_}) box->setAlignment(Qt::AlignRight);
  entry->addWidget(label(dotted(QStringLiteral("Référance"))), 0, 0);
  entry->addWidget(code_, 0, 1);
  entry->addWidget(codes_, 0, 2);
  entry->addWidget(label(dotted(QStringLiteral("pièce"))), 1, 0);
  entry->addWidget(description_, 1, 1, 1, 2);
  entry->addWidget(label(dotted(QStringLiteral("Dépôt"))), 2, 0);
  entry->addWidget(depot_, 2, 1);
  // The brace covers rows 3 to 5, beside the quantity, the price and the discount.
  entry->addWidget(label(QStringLiteral("{")), 3, 2, 3, 1);
  entry->addWidget(label(dotted(QStringLiteral("Quantité"))), 3, 0);
  entry->addWidget(quantity_, 3, 1);
  entry->addWidget(label(dotted(QStringLiteral("P.U"))), 4, 0);
  entry->addWidget(price_, 4, 1);
  entry->addWidget(label(dotted(QStringLiteral("Remise"))), 5, 0);
  entry->addWidget(discount_, 5, 1);
  layout->addLayout(entry);

  auto* buttons = new QHBoxLayout;
  c1_ = ui::namedButton(this, "c1", QStringLiteral("Autre Pièce"));
  valider_ = ui::namedButton(this, "c2", QStringLiteral("Valider"));
  c4_ = ui::namedButton(this, "c4", QStringLiteral("Annuler"));
  buttons->addWidget(c1_);
  buttons->addWidget(valider_);
  buttons->addWidget(c4_);
  layout->addLayout(buttons);
}

void RepWindow::connectChain() {
  onClick(c1_, [this] { autrePiece(); });
  onClick(valider_, [this] { valider(); });
  onClick(c4_, [this] { annuler(); });
  setClearing(c1_);
  setClearing(c4_);
  onChoice(names_, [this] { nameChosen(); });
  onChoice(codes_, [this] { codePicked(); });
  onChoice(depot_, [this] { depotChosen(); });
  chain_->onLeave(code_, [this] { codeLeft(); });
  chain_->onLeave(quantity_, [this] { quantityLeft(); });
  chain_->onLeave(price_, [this] { priceLeft(); });
  chain_->onLeave(discount_, [this] { discountLeft(); });
  onDoubleClick(grid_, [this](int row) { partDoubleClicked(row); });
}

// Each list is cleared before it is filled, so a second call does not double its names. annuler()
// has to follow the filling: Qt makes the first item added to an empty combo box current, and
// annuler() puts the codes and the depots back to no choice.
void RepWindow::start() {
  chain_->quietly([this] {
    auto& db = ui::data();
    const auto parts = db.open<store::pce>().select();
    parts_->setRows(parts);
    codes_->clear();
    for (const auto& p : parts) codes_->addItem(p.cd_pce);
    names_->clear();
    db.open<store::cat>().forEach({}, [&](qint64, const store::cat& c) {
      names_->addItem(c.lib_cat);
      return true;
    });
    depot_->clear();
    db.open<store::dpt>().forEach({}, [&](qint64, const store::dpt& d) {
      depot_->addItem(d.lib_dpt);
      return true;
    });
    annuler();
    c1_->setFocus();
  });
}

// Returns to the state where no part is taken. The grid's rows and the choice in names_ are left
// alone, so a filtered grid outlasts a cancelled or stored entry.
void RepWindow::annuler() {
  setEntryInProgress(false);
  chain_->quietly([this] {
    code_->clear();
    description_->clear();
    codes_->setCurrentIndex(-1);
    part_.reset();
    forgetDepot();
    for (QWidget* w : std::initializer_list<QWidget*>{code_, codes_, depot_}) w->setEnabled(false);
    names_->setEnabled(true);
    c1_->setEnabled(true);
    c4_->setEnabled(true);
  });
}

// The depot and the figures preloaded from one part's lot belong to that part only.
void RepWindow::forgetDepot() {
  // At index -1 depotChosen() returns at once, so emptying the choice cannot preload figures
  // again.
  depot_->setCurrentIndex(-1);
  for (QLineEdit* box : {quantity_, price_, discount_}) {
    box->setText(QStringLiteral("0"));
    box->setEnabled(false);
  }
  valider_->setEnabled(false);
}

void RepWindow::autrePiece() {
  annuler();
  setEntryInProgress(true);
  code_->setEnabled(true);
  codes_->setEnabled(true);
  code_->setFocus();
}

// Keeps the parts whose lib_pce equals the chosen text, case counting, once the blanks at both
// ends are cut; with no match the grid is empty. A part already taken stays in part_.
void RepWindow::nameChosen() {
  const QString name = names_->currentText().trimmed();
  parts_->setRows(ui::data().open<store::pce>().select(store::matching<store::pce>(
      [&](const store::pce& p) { return p.lib_pce.trimmed() == name; })));
}

// Only copies the code and moves the focus: the part is looked up by codeLeft(), so a picked code
// and a typed one take the same path.
void RepWindow::codePicked() {
  if (codes_->currentIndex() < 0) return;
  code_->setText(codes_->currentText().trimmed());
  code_->setFocus();
}

void RepWindow::codeLeft() {
  // An empty box may be left without a refusal; part_ then stays as it was.
  if (code_->text().trimmed().isEmpty()) return;
  const auto part = documents::partByCode(ui::data().open<store::pce>(), code_->text());
  if (!part) {
    // An unknown code also drops the part taken before, otherwise valider() could store under a
    // part whose code is no longer in the box. The depot list is disabled separately because
    // forgetDepot() only empties its choice.
    part_.reset();
    description_->clear();
    forgetDepot();
    depot_->setEnabled(false);
    showRefusal(store::warning(kNoCode));
    chain_->holdFocus();
    return;
  }
  takePart(*part);
  depot_->setFocus();
}

void RepWindow::partDoubleClicked(int row) {
  if (row < 0 || row >= parts_->rowCount()) return;
  // takePart() goes first because it sets part_, which the next line reads.
  takePart(parts_->row(row));
  code_->setText(part_->cd_pce.trimmed());
  depot_->setFocus();
}

void RepWindow::takePart(const store::pce& part) {
  // Worked out before part_ is overwritten. Leaving the code box again on the same part keeps the
  // depot and the figures already typed; another part, or the first one after annuler(), resets
  // them.
  const bool another = !part_ || part_->cd_pce != part.cd_pce;
  part_ = part;
  description_->setText(documents::partDescription(part));
  if (another) forgetDepot();
  depot_->setEnabled(true);
}

// Preloads the figures from the part's first lot in the depot, or 0 in all three boxes when it has
// none there. A lot with a qte of 12 shows 12 as the quantity, ready to be corrected.
void RepWindow::depotChosen() {
  if (!part_ || depot_->currentIndex() < 0) return;
  auto& db = ui::data();
  const qint64 depot = store::idByName(db.open<store::dpt>(), &store::dpt::lib_dpt,
                                       &store::dpt::id_dpt, depot_->currentText());
  const auto lot = store::firstLotInDepot(db.open<store::stk>(), part_->cd_pce, depot);
  quantity_->setText(QString::number(lot ? lot->qte : 0));
  ui::setNumber(price_, lot ? lot->pv : store::Decimal(0), 2);
  ui::setNumber(discount_, lot ? store::lotDiscount(*lot) : store::Decimal(0), 2);
  // Closed again even if they were open for the depot chosen before, so the new figures are gone
  // through in turn: quantityLeft() opens the price, priceLeft() the discount, and discountLeft()
  // the button.
  price_->setEnabled(false);
  discount_->setEnabled(false);
  valider_->setEnabled(false);
  quantity_->setEnabled(true);
  quantity_->setFocus();
}

void RepWindow::quantityLeft() { price_->setEnabled(true); }

void RepWindow::priceLeft() { discount_->setEnabled(true); }

// The one place that enables valider_. A text that gives no number is refused like one out of
// bounds: 0 and 100 pass, 100.01 does not, and the focus is held on the box.
void RepWindow::discountLeft() {
  const auto discount = ui::numberOf(discount_->text());
  if (!discount || !carryForwardDiscountInBounds(*discount)) {
    valider_->setEnabled(false);
    showRefusal(store::warning(kBadDiscount));
    chain_->holdFocus();
    return;
  }
  valider_->setEnabled(true);
}

void RepWindow::valider() {
  if (!part_) return;
  CarryForwardEntry e;
  // Taken from part_ and not from code_, whose text may have been typed since without being looked
  // up.
  e.code = part_->cd_pce;
  e.depotName = depot_->currentText();
  // Here and in the next two lines, a box whose text gives no number counts as 0.
  e.quantity = ui::numberOf(quantity_->text()).value_or(0).toWhole();
  e.grossPrice = ui::numberOf(price_->text()).value_or(0);
  e.discount = ui::numberOf(discount_->text()).value_or(0);
  const MovementOutcome outcome = storeCarryForward(ui::data(), e);
  if (outcome.refusal) {
    showRefusal(*outcome.refusal);
    return;
  }
  annuler();
  c1_->setFocus();
}

}  // namespace purchasing
