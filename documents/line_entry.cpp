/*
 * Builds the form that takes a document's lines one at a time and runs its steps. Boxes open in
 * turn: a part is taken from its code or barcode, then come the price or lot, the quantity and,
 * where there is one, the discount, until ">>" puts the line in lines_ and nextLine() readies the
 * form again. How far an entry has come is recorded by which boxes and buttons are enabled, while
 * part_, lot_ and checkedPrice_ carry what was settled on the way. The policies in p_ choose which
 * widgets show and which step follows which. The form starts idle, and open() must run before
 * lines can be typed.
 */
#include "documents/line_entry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/part_lookup.h"
#include "store/text.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/name_list.h"
#include "ui/prompts.h"
#include "ui/validators.h"
#include "ui/window.h"

namespace documents {

namespace {

QString money(const store::Decimal& amount) { return store::numberText(amount, 2); }
// An empty or unreadable box counts as 0, so the price tests against 0 also catch a price that was
// never typed.
store::Decimal valueOf(const QLineEdit* box) { return ui::numberOf(box->text()).value_or(0); }

// The name must stay the first column, since showModel() stretches column 0. The total, when asked
// for, goes in before the reference, which stays last.
ui::GridModel<DocumentLine>* linesModel(const QString& nameHeading, const QString& quantityHeading,
                                        const QString& refHeading, bool totalColumn,
                                        QObject* parent) {
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  std::vector<ui::GridModel<DocumentLine>::Column> columns{
      {nameHeading, [](const DocumentLine& l) { return QVariant(l.lib_pce.trimmed()); }},
      {quantityHeading, [](const DocumentLine& l) { return QVariant(l.qte); }, right},
      {QStringLiteral("PU"), [](const DocumentLine& l) { return QVariant(money(l.pu)); }, right}};
  if (totalColumn) {
    columns.push_back({QStringLiteral("Total"),
                       [](const DocumentLine& l) { return QVariant(money(l.tot)); }, right});
  }
  columns.push_back(
      {refHeading, [](const DocumentLine& l) { return QVariant(l.cd_pce.trimmed()); }});
  return new ui::GridModel<DocumentLine>(std::move(columns), parent);
}

}  // namespace

// lines_ is built from p_, because `policies` has been moved from by then; p_ therefore has to be
// declared before lines_ in the class. build() precedes reset(), which clears and disables the
// widgets that build() makes.
LineEntry::LineEntry(LinePolicies policies, ui::FieldChain& chain, QWidget* parent)
    : QWidget(parent),
      p_(std::move(policies)),
      chain_(chain),
      lines_(p_.table, p_.merge, p_.names) {
  build();
  reset();
}

void LineEntry::build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto lineBox = [this](const char* name, int width = 0) { return ui::textBox(this, name, width); };
  auto readOnly = [this](const char* name) { return ui::shownBox(this, name); };
  auto button = [this](const char* name, const QString& caption) {
    return ui::namedButton(this, name, caption);
  };
  auto label = [this](const QString& text) { return new QLabel(text, this); };
  auto dotted = [&](const char* text) { return label(QString::fromUtf8(text) + p_.texts.dots); };

  auto* entry = new QGridLayout;
  choice_ = new QButtonGroup(this);
  choice_->setObjectName(QStringLiteral("choix"));
  byReference_ = new QRadioButton(this);
  byReference_->setObjectName(QStringLiteral("choix1"));
  byBarcode_ = new QRadioButton(this);
  byBarcode_->setObjectName(QStringLiteral("choix2"));
  // These ids are the values choiceMade() receives, lastChoice_ remembers and nextLine() compares:
  // 1 for the code, 2 for the barcode.
  choice_->addButton(byReference_, 1);
  choice_->addButton(byBarcode_, 2);
  reference_ = lineBox("cd_pce", 20);
  references_ = ui::listBox(this, "liste");
  barcode_ = lineBox("bar_pce", 20);
  description_ = readOnly("lib_pce");
  hint_ = readOnly("aa");
  ui::makeShownMoneyBox(hint_);
  // Decides both whether the price box can be edited and, further down, whether leaving it runs
  // priceLeft().
  const bool typed = p_.price == PriceSource::Typed || p_.price == PriceSource::ProposedTyped;
  if (typed) {
    price_ = lineBox("pu");
    ui::makeNumberBox(price_, p_.priceDigits, 2);
  } else {
    price_ = readOnly("pu");
    ui::makeShownMoneyBox(price_);
  }
  quantity_ = lineBox("qte");
  ui::makeNumberBox(quantity_, p_.quantityDigits, 0);
  add_ = button("ajout", QStringLiteral(">>"));
  remove_ = button("supp", QStringLiteral("X"));
  fin_ = button("fin", QStringLiteral("FIN"));
  entry->addWidget(byReference_, 0, 0);
  // A caption given by the window is used as it stands; only the built-in one gets the dots.
  auto named = [&](const QString& text, const char* otherwise) {
    return text.isEmpty() ? dotted(otherwise) : label(text);
  };
  entry->addWidget(named(p_.texts.codeLabel, "Réferance"), 0, 1);
  entry->addWidget(reference_, 0, 2);
  if (p_.texts.listLabel.isEmpty()) {
    entry->addWidget(references_, 0, 3);
  } else {
    auto* pick = new QHBoxLayout;
    pick->addWidget(label(p_.texts.listLabel));
    pick->addWidget(references_, 1);
    entry->addLayout(pick, 0, 3);
  }
  entry->addWidget(byBarcode_, 1, 0);
  auto* barcodeLabel = named(p_.texts.barcodeLabel, "Code");
  entry->addWidget(barcodeLabel, 1, 1);
  entry->addWidget(barcode_, 1, 2);
  // Hidden, not left out: the steps clear, enable and read these widgets in every mode without
  // testing for them.
  if (p_.partEntry == PartEntry::Code) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{byReference_, byBarcode_, barcodeLabel, barcode_}) {
      w->hide();
    }
  }
  entry->addWidget(dotted("Pièce"), 2, 1);
  entry->addWidget(description_, 2, 2, 1, 3);
  // The price's unit, then the hint's label against the hint, in the column of the pick list.
  auto* priceUnit = new QHBoxLayout;
  priceUnit->addWidget(label(QStringLiteral("DHS")));
  if (p_.hint) {
    if (!p_.texts.hintLabel.isEmpty()) {
      priceUnit->addStretch();
      priceUnit->addWidget(label(p_.texts.hintLabel));
    }
    entry->addWidget(hint_, 3, 4);
  } else {
    hint_->hide();
  }
  // Here the code and barcode boxes are both open at once, so there is no mode to choose and no
  // list to pick from.
  if (p_.partEntry == PartEntry::CodeAndBarcode) {
    byReference_->hide();
    byBarcode_->hide();
    references_->hide();
  }
  entry->addWidget(named(p_.texts.priceLabel, "Prix Unitaire"), 3, 1);
  entry->addWidget(price_, 3, 2);
  entry->addLayout(priceUnit, 3, 3);
  entry->addWidget(dotted("Quantité"), 4, 1);
  entry->addWidget(quantity_, 4, 2);
  // discount_ is made only under this policy, so every use of it elsewhere is preceded by a null
  // test. The same goes for lotsModel_ and the Lot price.
  if (p_.discount) {
    discount_ = lineBox("rem");
    ui::makeFieldBox<store::detacht>(discount_, "rem");
    entry->addWidget(dotted("Remise"), 5, 1);
    entry->addWidget(discount_, 5, 2);
    entry->addWidget(label(QStringLiteral("%")), 5, 3);
  }
  entry->addWidget(add_, 6, 1);
  entry->addWidget(remove_, 6, 2);
  entry->addWidget(fin_, 6, 3);
  // Only hidden: its enabled state still matters, as lineDoubleClicked() reads it to tell whether
  // lines may be picked for removal.
  if (p_.storeLine) fin_->hide();
  layout->addLayout(entry);

  if (p_.price == PriceSource::Lot) {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    lotsModel_ = new ui::GridModel<store::stk>(
        {{QStringLiteral("PU"), [](const store::stk& l) { return QVariant(money(l.pu)); }, right},
         {QStringLiteral("QUANTITE"), [](const store::stk& l) { return QVariant(l.qte); }, right}},
        this);
    lotsGrid_ = new QTableView(this);
    lotsGrid_->setObjectName(QStringLiteral("lots"));
    lotsGrid_->setModel(lotsModel_);
    lotsGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lotsGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(dotted("Stock"));
    layout->addWidget(lotsGrid_);
    connect(lotsGrid_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { act([&] { lotChosen(index.row()); }); });
  }

  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("grille"));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // In the Tab cycle: a line to remove is picked with the arrows and Enter as with the mouse.
  grid_->setFocusPolicy(Qt::StrongFocus);
  // Mouse double-clicks are consumed by eventFilter(), so this signal serves the keyboard. The
  // focus moves to the removal button once act() has returned, and only if the step enabled it; a
  // refused pick leaves the focus where it was.
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    act([&] { lineDoubleClicked(index.row()); });
    if (remove_->isEnabled()) remove_->setFocus(Qt::TabFocusReason);
  });
  const LineTexts& t = p_.texts;
  const bool totalColumn = p_.price != PriceSource::Lot;  // a stock move's lines sell nothing
  // The idle grid has a model of its own that never receives rows. Its quantity and reference
  // headings fall back to the normal ones when left empty; its name heading does not.
  idleModel_ =
      linesModel(t.idleNameHeading,
                 t.idleQuantityHeading.isEmpty() ? t.quantityHeading : t.idleQuantityHeading,
                 t.idleRefHeading.isEmpty() ? t.refHeading : t.idleRefHeading, totalColumn, this);
  linesModel_ = linesModel(t.nameHeading, t.quantityHeading, t.refHeading, totalColumn, this);
  showModel(idleModel_);
  layout->addWidget(grid_);

  auto onClick = [this](QPushButton* b, void (LineEntry::*step)()) {
    connect(b, &QPushButton::clicked, this, [this, step] { act([&] { (this->*step)(); }); });
  };
  onClick(add_, &LineEntry::addLine);
  onClick(remove_, &LineEntry::removePart);
  onClick(fin_, &LineEntry::finish);
  connect(choice_, &QButtonGroup::idClicked, this,
          [this](int option) { act([&] { choiceMade(option); }); });
  chain_.onChoice(references_, [this] { act([&] { referencePicked(); }); });
  // A double-click anywhere in the grid, on a line or on the empty grid.
  grid_->viewport()->installEventFilter(this);
  chain_.onLeave(reference_, [this] { codeLeft(); });
  chain_.onLeave(barcode_, [this] { barcodeLeft(); });
  // A price that is not typed needs no leaving step: takePart() or lotChosen() opens the quantity
  // instead.
  if (typed) chain_.onLeave(price_, [this] { priceLeft(); });
  chain_.onLeave(quantity_, [this] { quantityLeft(); });
  if (discount_) chain_.onLeave(discount_, [this] { discountLeft(); });
}

// Buttons, lists and grids: quietly (their focus moves run no box's step) and under the
// window's guard.
void LineEntry::act(const std::function<void()>& step) {
  chain_.quietly([&] { ui::guarded(this, step); });
}

// A lot's price is carried as the lot holds it, never read back from its box.
store::Decimal LineEntry::price() const {
  // Until a lot is chosen the price is 0.
  if (p_.price == PriceSource::Lot) return lot_ ? lot_->pu : store::Decimal(0);
  return valueOf(price_);
}

// Nothing is returned for a blank, unreadable or too small quantity, and the callers then stop
// without a message. Blank is tested first, so that where a minimum of 0 is allowed an empty box
// is still not an entry of 0.
std::optional<qint64> LineEntry::typedQuantity() const {
  if (quantity_->text().trimmed().isEmpty()) return std::nullopt;
  const auto typed = ui::numberOf(quantity_->text());
  if (!typed || typed->toWhole() < minQuantity()) return std::nullopt;
  return typed->toWhole();
}
store::Decimal LineEntry::discount() const { return discount_ ? valueOf(discount_) : 0; }

// Starts a new, empty set of lines. With code and barcode together both boxes open at once; with
// the code alone the code box opens; otherwise only the two mode buttons are enabled, and
// choiceMade() opens the box that goes with the one clicked.
void LineEntry::open() {
  // Set before clearEntry() runs below, which reopens the code box only when this is true.
  open_ = true;
  if (p_.partEntry == PartEntry::CodeAndBarcode) {
    lines_.clear();
    grid_->setModel(linesModel_);
    showLines();
    reference_->setEnabled(true);
    barcode_->setEnabled(true);
    barcode_->setFocus();
    return;
  }
  byReference_->setEnabled(p_.partEntry != PartEntry::Code);
  byBarcode_->setEnabled(p_.partEntry != PartEntry::Code);
  ui::fillNames(references_, &store::pce::cd_pce);
  lines_.clear();
  showModel(linesModel_);
  showLines();
  lastChoice_ = 1;
  byReference_->setFocus(Qt::TabFocusReason);
  // clearEntry() does the enabling here, so it must come before the focus is given: a disabled box
  // cannot take it.
  if (p_.partEntry == PartEntry::Code) {
    clearEntry();
    reference_->setFocus();
  }
}

// Replaces the lines with the given ones, each passing through add() and so through the merge
// rule: two rows of the same code, price and discount come out as one line. A refused row, such as
// one with a quantity of 0, is reported and left out while the rest go on. onLinesChanged is not
// called, so a caller that shows a total refreshes it itself. The rows appear in the grid once
// open() has put linesModel_ on it.
void LineEntry::load(const std::vector<DocumentLine>& lines) {
  lines_.clear();
  for (const DocumentLine& l : lines) {
    if (auto refused = lines_.add(l.cd_pce, l.lib_pce, l.qte, l.pu, l.rem, p_.maxQuantity)) {
      ui::showRefusal(this, *refused);
    }
  }
  showLines();
  fin_->setEnabled(!lines_.empty());
}

// Runs quietly because disabling a box that has the focus moves the focus on, which would
// otherwise run that box's leaving step. The rows in lines_ stay until open() or load() clears
// them.
void LineEntry::reset() {
  open_ = false;
  chain_.quietly([this] {
    clearEntry();
    references_->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{byReference_, byBarcode_, remove_, fin_}) {
      w->setEnabled(false);
    }
    remove_->hide();
    selectedCode_.clear();
    grid_->show();
    showModel(idleModel_);
  });
}

QString LineEntry::code() const { return reference_->text(); }

void LineEntry::addCode(const QString& code) {
  references_->addItem(code);
  // A combo box selects the first item added to it when it was empty; this keeps the list with
  // nothing picked.
  references_->setCurrentIndex(-1);
}

void LineEntry::showLines() { linesModel_->setRows(lines_.rows()); }

// Runs on every click of a mode button, even the one already chosen, and empties both search
// boxes. The quantity stays closed until a part, or a lot, is taken again.
void LineEntry::choiceMade(int option) {
  reference_->clear();
  barcode_->clear();
  if (lotsModel_) lotsModel_->setRows({});
  lot_.reset();
  quantity_->setEnabled(false);
  lastChoice_ = option;
  const bool byReference = option == 1;
  reference_->setEnabled(byReference);
  references_->setEnabled(byReference);
  barcode_->setEnabled(!byReference);
  (byReference ? reference_ : barcode_)->setFocus();
}

// Only fills in the code and moves to its box. The part itself is taken by codeLeft() when that
// box is left, so picked and typed codes follow one path.
void LineEntry::referencePicked() {
  const auto found = ui::data().open<store::pce>().locate(
      store::where(&store::pce::cd_pce, store::Compare::EqualTrimmed, references_->currentText()));
  if (!found) return;
  reference_->setText(found->cd_pce.trimmed());
  reference_->setFocus();
}

// A blank box is passed without a word. A code that matches no part closes the quantity and goes
// to the window's own unknownCode handler if there is one, which then replaces the warning and the
// return to the box.
void LineEntry::codeLeft() {
  if (reference_->text().trimmed().isEmpty()) return;
  const auto parts = ui::data().open<store::pce>();
  const auto part =
      p_.exactCode ? parts.locate(store::where(&store::pce::cd_pce, store::Compare::EqualTrimmed,
                                               reference_->text().trimmed()))
                   : partByCode(parts, reference_->text());
  if (part) {
    takePart(*part, true);
    return;
  }
  // Otherwise the lots listed for an earlier part would stay on show beside an unknown code.
  if (lotsModel_) lotsModel_->setRows({});
  quantity_->setEnabled(false);
  if (p_.unknownCode) {
    p_.unknownCode(reference_->text());
    return;
  }
  refuse(reference_, store::warning(p_.texts.codeNotFound));
}

// The test for a kept barcode relies on QLineEdit's modified flag: setText() clears it and typing
// sets it, so a code put back by the program differs from the same code scanned again.
void LineEntry::barcodeLeft() {
  if (barcode_->text().trimmed().isEmpty()) return;
  // The last line's barcode, kept in view after ">>": passing through the box (Tab) does not
  // take that part again; a new scan, even of the same code, is typed and so taken.
  if (!barcode_->isModified() && barcode_->text() == keptBarcode_) return;
  const auto part = partByBarcode(ui::data().open<store::pce>(), barcode_->text());
  if (!part) {
    return refuse(barcode_, store::warning(p_.texts.barcodeNotFound));
  }
  // Saved because takePart() writes the part's own barcode in the box; what was scanned is put
  // back afterwards.
  const QString typed = barcode_->text();
  if (p_.partEntry == PartEntry::CodeAndBarcode) {
    // Only shown: the user goes on from the code box, which takes the part when left.
    part_.reset();
    reference_->setText(part->cd_pce.trimmed());
    description_->setText(partDescription(*part));
    price_->setText(money(p_.proposedPrice ? p_.proposedPrice(*part).rounded(2) : 0));
    price_->setEnabled(false);
    quantity_->setEnabled(false);
    reference_->setFocus();
    return;
  }
  takePart(*part, true);
  barcode_->setText(typed);
}

// Makes `part` the one being entered and opens the next step by the kind of price: the price box
// when it is typed, the quantity straight away when it is only proposed, the list of lots when the
// price comes from stock. The previous lot is dropped first, so its price cannot pass to this
// part.
void LineEntry::takePart(const store::pce& part, bool withHint) {
  part_ = part;
  lot_.reset();
  reference_->setText(part.cd_pce);
  description_->setText(p_.description == Description::Line ? lineDescription(part)
                                                            : partDescription(part));
  if (p_.partEntry != PartEntry::CodeAndBarcode) barcode_->setText(part.bar_pce.trimmed());
  hint_->clear();
  if (withHint && p_.hint) {
    if (const auto hint = p_.hint(part)) hint_->setText(money(*hint));
  }
  switch (p_.price) {
    case PriceSource::Typed:
      price_->setEnabled(true);
      price_->setFocus();
      break;
    case PriceSource::Proposed:
      // Rounded before it is shown because price() reads the box back: a proposal of 12.345 shows
      // as 12.35, and 12.35 is what the line gets. Without a proposing policy the box shows 0.
      price_->setText(money(p_.proposedPrice ? p_.proposedPrice(part).rounded(2) : 0));
      quantity_->setEnabled(true);
      quantity_->setFocus();
      break;
    case PriceSource::ProposedTyped:
      price_->setText(money(p_.proposedPrice ? p_.proposedPrice(part).rounded(2) : 0));
      quantity_->setEnabled(false);
      price_->setEnabled(true);
      price_->setFocus();
      break;
    case PriceSource::Lot:
      offeredLots_ = p_.lots ? p_.lots(part) : std::vector<store::stk>{};
      lotsModel_->setRows(offeredLots_);
      // Opened by lotChosen(), since there is no price before a lot is picked.
      quantity_->setEnabled(false);
      lotsGrid_->setFocus();
      break;
  }
}

// `row` indexes offeredLots_, which holds the same rows in the same order as the grid's model;
// takePart() sets the two together.
void LineEntry::lotChosen(int row) {
  if (!part_ || row < 0 || row >= static_cast<int>(offeredLots_.size())) return;
  lot_ = offeredLots_[static_cast<std::size_t>(row)];
  price_->setText(money(lot_->pu));
  quantity_->setEnabled(true);
  quantity_->setFocus();
}

// Opens the quantity but never closes it: a price changed to 0 later is caught by addLine().
void LineEntry::priceLeft() {
  if (part_ && price() > 0) quantity_->setEnabled(true);
}

// The window's check runs here, before anything further opens. A discount box, when there is one,
// comes between the quantity and ">>", which discountLeft() then enables.
void LineEntry::quantityLeft() {
  const auto typed = typedQuantity();
  if (!part_ || !typed) return;
  if (p_.check) {
    if (auto refused = lineRefusal(*typed)) return refuse(quantity_, *refused);
  }
  if (discount_) {
    discount_->setEnabled(true);
  } else {
    add_->setEnabled(true);
  }
}

// Needs part_ and p_.check set, which the callers test. Under an adding rule the quantity of the
// matching line is in both figures: with 4 pieces at 10.00 and 6 at 12.00, an entry at 12.00 under
// AddToSamePrice gives 10 and 6, but 4 and 0 under ReplaceSamePrice. The lot passed points into
// this object, so a check must not keep it.
store::Verdict LineEntry::lineRefusal(qint64 quantity) {
  const LineCheck check{
      *part_, quantity, lines_.quantityOnOtherLines(part_->cd_pce, price(), discount()),
      lines_.quantityOnSameLine(part_->cd_pce, price(), discount()), lot_ ? &*lot_ : nullptr};
  if (auto refused = p_.check(check)) return refused;
  // Noted only when the check passes, so addLine() can tell whether the price has changed since.
  checkedPrice_ = price();
  return std::nullopt;
}

// For the ">>" button, where no box is being left: the refusal is shown at once and the caller
// places the focus.
bool LineEntry::linePasses(qint64 quantity) {
  if (auto refused = lineRefusal(quantity)) {
    ui::showRefusal(this, *refused);
    return false;
  }
  return true;
}

void LineEntry::refuse(QLineEdit* box, const store::Refusal& refusal) {
  // Said each time the box is left onward; left by a click or Shift+Tab with a value already
  // refused, not again.
  const std::pair tried{box, box->text()};
  if (chain_.onward() || refused_ != tried) {
    refused_ = tried;
    ui::showRefusal(this, refusal);
  }
  chain_.holdFocusOnward();  // back to the box, to correct it
}

void LineEntry::discountLeft() {
  // Without discountTested the button opens whatever the box holds, and a blank discount counts as
  // 0.
  if (!p_.discountTested || ui::numberOf(discount_->text())) add_->setEnabled(true);
}

void LineEntry::clearEntry() {
  for (QLineEdit* box : {reference_, barcode_, description_, price_, quantity_, hint_}) {
    box->clear();
  }
  if (discount_) discount_->clear();
  if (lotsModel_) lotsModel_->setRows({});
  references_->setCurrentIndex(-1);
  // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
  // both are cleared.
  choice_->setExclusive(false);
  byReference_->setChecked(false);
  byBarcode_->setChecked(false);
  choice_->setExclusive(true);
  for (QWidget* w : std::initializer_list<QWidget*>{reference_, references_, barcode_, price_,
                                                    quantity_, discount_, add_}) {
    if (w) w->setEnabled(false);
  }
  part_.reset();
  lot_.reset();
  // Forgetting the checked price and the last refusal makes the next line be checked and reported
  // from scratch.
  checkedPrice_.reset();
  refused_.reset();
  // Without the entry mode, the code box stays open for the next line.
  if (p_.partEntry == PartEntry::Code && open_) {
    reference_->setEnabled(true);
    references_->setEnabled(true);
  }
}

void LineEntry::nextLine() {
  // Read before clearEntry(), which unchecks the mode and empties the box. The id is -1 when no
  // mode is checked, and then nothing is restored.
  const int mode = choice_->checkedId();
  const QString barcode = barcode_->text();
  clearEntry();
  // Setting the button below by program does not emit idClicked, so choiceMade() does not run and
  // the barcode put back is not wiped.
  if (!p_.keepMode || mode <= 0) return;
  (mode == 1 ? byReference_ : byBarcode_)->setChecked(true);
  const bool byReference = mode == 1;
  reference_->setEnabled(byReference);
  references_->setEnabled(byReference);
  barcode_->setEnabled(!byReference);
  barcode_->setText(barcode);
}

// The order matters: everything that can refuse comes first and returns with the boxes as typed,
// so the user can correct them. Only then are the grid refreshed and the form cleared, and
// onLinesChanged comes last, when the lines, buttons and focus are all settled.
void LineEntry::addLine() {
  if (!part_) return;
  const auto quantity = typedQuantity();
  if (!quantity) return;
  const bool typedPrice = p_.price == PriceSource::Typed || p_.price == PriceSource::ProposedTyped;
  if (typedPrice && price() <= 0) {
    ui::showRefusal(this, store::warning(p_.texts.noPrice));
    price_->setFocus();
    price_->selectAll();
    return;
  }
  // A price typed again after the quantity was checked: the check runs again at that price.
  if (typedPrice && p_.check && checkedPrice_ != price()) {
    if (!linePasses(*quantity)) {
      quantity_->setFocus();
      return;
    }
  }
  if (p_.storeLine) {
    // The line is handed over before it joins lines_, so a refusal to store leaves the grid as it
    // was. Its `tot` is not filled in; add() computes that for the grid's own line.
    const DocumentLine entered{part_->cd_pce, part_->lib_pce, *quantity, price(), discount(), {}};
    if (auto refused = p_.storeLine(entered)) {
      ui::showRefusal(this, *refused);
      return;
    }
  }
  if (auto refused = lines_.add(part_->cd_pce, part_->lib_pce, *quantity, price(), discount(),
                                p_.maxQuantity, minQuantity())) {
    ui::showRefusal(this, *refused);
    return;
  }
  showLines();
  // Both are read before nextLine() clears and disables the box.
  const QString barcode = barcode_->text();
  const bool barcodeOpen = barcode_->isEnabled();
  nextLine();
  if (p_.keepBarcodeAfterAdd) {
    barcode_->setText(barcode);
    // What barcodeLeft() compares with, so that tabbing through the box does not take the part a
    // second time.
    keptBarcode_ = barcode;
  }
  if (p_.partEntry == PartEntry::CodeAndBarcode) barcode_->setEnabled(barcodeOpen);
  fin_->setEnabled(true);
  // Comes after the boxes are enabled again, as a disabled one would not take the focus.
  focusChoice();
  if (onLinesChanged) onLinesChanged();
}

// The part's name takes the grid's spare width, so long names are not cut.
void LineEntry::showModel(ui::GridModel<DocumentLine>* model) {
  grid_->setModel(model);
  ui::stretchColumn(grid_, 0);
}

// The next line is found as the last one was: the focus goes to that entry mode.
void LineEntry::focusChoice() {
  if (p_.partEntry == PartEntry::CodeAndBarcode || p_.codeOpenAfterLine) {
    reference_->setEnabled(true);
    reference_->setFocus();
    return;
  }
  if (p_.partEntry == PartEntry::Code) {
    reference_->setFocus();
    return;
  }
  // A kept search mode goes on in its box.
  if (p_.keepMode) {
    for (QLineEdit* box : {reference_, barcode_}) {
      if (box->isEnabled()) {
        box->setFocus(Qt::TabFocusReason);
        return;
      }
    }
  }
  QRadioButton* option = lastChoice_ == 2 ? byBarcode_ : byReference_;
  if (option->isEnabled()) option->setFocus(Qt::TabFocusReason);
}

// Beside the lines indexAt() gives row -1, which is passed on all the same so that a finished
// entry still gets its message. Returning true keeps the view from handling the click too, which
// would run the step twice.
bool LineEntry::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const int row = grid_->indexAt(at).row();
    act([&] { lineDoubleClicked(row); });
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// An enabled "FIN" stands for lines that can still be changed: it is disabled before the first
// line and after finish(), and the pick is then refused.
void LineEntry::lineDoubleClicked(int row) {
  if (!fin_->isEnabled()) {
    ui::showRefusal(this, store::warning(p_.texts.finished));
    return;
  }
  if (row < 0 || row >= linesModel_->rowCount()) return;
  const DocumentLine line = linesModel_->row(row);
  add_->setEnabled(false);
  remove_->show();
  remove_->setEnabled(true);
  // The code is kept, not the row: with lines of one part at 10.00 and at 12.00, picking either
  // one removes both.
  selectedCode_ = line.cd_pce;
  // The boxes show this line's part: it is the one ">>" adds if the line is entered again.
  part_ = partByCode(ui::data().open<store::pce>(), line.cd_pce);
  lot_.reset();
  reference_->setText(line.cd_pce);
  quantity_->setText(QString::number(line.qte));
  price_->setText(money(line.pu));
  if (discount_) discount_->setText(money(line.rem));
  description_->setText(part_ ? lineDescription(*part_) : line.lib_pce.trimmed());
  // Closed so that leaving it does not take the part again over the line shown.
  reference_->setEnabled(false);
}

// Declining the question also ends the pick: the selection and boxes are cleared either way, but
// the stored part, the lines and onLinesChanged are touched only after a yes.
void LineEntry::removePart() {
  const bool removed = ui::prompts().ask(window(), p_.texts.removeTitle, p_.texts.removeQuestion);
  if (removed) {
    if (p_.unstorePart) p_.unstorePart(selectedCode_);
    lines_.removePart(selectedCode_);
  }
  selectedCode_.clear();
  showLines();
  nextLine();
  remove_->hide();
  if (lines_.empty()) fin_->setEnabled(false);
  focusChoice();
  if (removed && onLinesChanged) onLinesChanged();
}

// Closes the entry but leaves lines_ untouched for the window to read and store. Disabling "FIN"
// also blocks the removal of lines.
void LineEntry::finish() {
  const bool barcodeOpen = barcode_->isEnabled();
  for (QLineEdit* box : {reference_, description_, price_, quantity_, barcode_}) box->clear();
  if (discount_) discount_->clear();
  if (lotsModel_) lotsModel_->setRows({});
  for (QWidget* w : std::initializer_list<QWidget*>{reference_, references_, price_, quantity_,
                                                    discount_, barcode_, add_, fin_}) {
    if (w) w->setEnabled(false);
  }
  part_.reset();
  lot_.reset();
  remove_->hide();
  if (p_.partEntry == PartEntry::CodeAndBarcode)
    barcode_->setEnabled(barcodeOpen);  // a scan is then only shown
  // Called last, so that whatever the window opens next takes the focus after these boxes have
  // closed.
  if (onFinished) onFinished();
}

}  // namespace documents
