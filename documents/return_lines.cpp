/*
 * Turns clicks and typed boxes into two lists of parts, those given back and those added, and
 * shows what they do to the document's total. show() opens a document, and until then total_ is
 * empty and the handlers that start an entry return at once. An entry starts from a double-clicked
 * line or from the new-part button, moves box by box through the leave handlers, and ends in
 * addEntry(), which hands it to one of the lists. entry_ and picked_ carry its state between those
 * calls; showLists() redraws both lists and the amounts after a change.
 */
#include "documents/return_lines.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/part_lookup.h"
#include "store/filter.h"
#include "store/text.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"
#include "ui/validators.h"
#include "ui/window.h"

namespace documents {

namespace {

const QString kBadQuantity = QStringLiteral("Quantité non valide");
const QString kNoCode = QStringLiteral("   Code pièce introuvable      ");
const QString kRemoveTitle = QStringLiteral("Supprission");
const QString kRemoveQuestion = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CETTE PIECE  ?");

QString money(const store::Decimal& amount) { return store::numberText(amount, 2); }

// Reads headings[0], [1] and [2] for the part, quantity and reference columns, so the caller must
// pass at least three; the price and total headings are fixed. The model belongs to `parent`.
ui::GridModel<DocumentLine>* listModel(const QStringList& headings, QObject* parent) {
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  return new ui::GridModel<DocumentLine>(
      {{headings[0], [](const DocumentLine& l) { return QVariant(l.lib_pce.trimmed()); }},
       {headings[1], [](const DocumentLine& l) { return QVariant(l.qte); }, right},
       {QStringLiteral("PU"), [](const DocumentLine& l) { return QVariant(money(l.pu)); }, right},
       {QStringLiteral("Total"), [](const DocumentLine& l) { return QVariant(money(l.tot)); },
        right},
       {headings[2], [](const DocumentLine& l) { return QVariant(l.cd_pce.trimmed()); }}},
      parent);
}

QTableView* gridView(QWidget* parent, const char* name) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return grid;
}

QLineEdit* amountBox(QWidget* parent, const QString& name) {
  // The byte array made by toLatin1() lives until the end of this statement, so the pointer is
  // good for the call and must not be kept beyond it.
  auto* box = ui::shownBox(parent, name.toLatin1().constData());
  box->setAlignment(Qt::AlignRight);
  return box;
}

// Text that cannot be read as a number counts as 0, so a caller that must tell the two apart calls
// ui::numberOf itself, as quantityLeft() and discountLeft() do.
store::Decimal valueOf(const QLineEdit* box) { return ui::numberOf(box->text()).value_or(0); }

}  // namespace

// The lists take their merge rule from the member setup_, since the parameter has been moved from
// by then. Members are initialized in the order of their declaration, so setup_ must stay declared
// before givenBack_ and added_.
ReturnLines::ReturnLines(ReturnLinesSetup setup, ui::Window& window, ui::FieldChain& chain,
                         QWidget* header, QWidget* parent)
    : QWidget(parent),
      setup_(std::move(setup)),
      window_(window),
      chain_(chain),
      givenBack_(QStringLiteral("retour"), setup_.merge),
      added_(QStringLiteral("renouv"), setup_.merge) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto label = [this](const QString& text) { return new QLabel(text, this); };
  const QString dhs = QStringLiteral("DHS");

  // The document's lines beside its header, so the window fits a 1024x768 screen.
  auto* top = new QHBoxLayout;
  // From here the header belongs to this widget and is destroyed with it.
  header->setParent(this);
  top->addWidget(header);
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  linesModel_ = new ui::GridModel<StoredDocumentLine>(
      {{QStringLiteral("PIECE"),
        [](const StoredDocumentLine& l) { return QVariant(l.name.trimmed()); }},
       {QStringLiteral("QUANTITE"),
        [](const StoredDocumentLine& l) { return QVariant(l.quantity); }, right},
       {QStringLiteral("PU"), [](const StoredDocumentLine& l) { return QVariant(money(l.price)); },
        right},
       {QStringLiteral("REF"),
        [](const StoredDocumentLine& l) { return QVariant(l.code.trimmed()); }}},
      this);
  linesGrid_ = gridView(this, "grille");
  linesGrid_->setModel(linesModel_);
  top->addWidget(linesGrid_, 1);
  layout->addLayout(top);

  auto* entry = new QGridLayout;
  newPart_ = ui::namedButton(this, setup_.newPartButton.toLatin1().constData(),
                             QStringLiteral("Nouvelle pièce"));
  code_ = ui::textBox(this, "cd_pce", 20);
  description_ = ui::shownBox(this, "lib_pce");
  price_ = ui::textBox(this, "pu");
  price_->setValidator(ui::priceValidator(price_));
  quantity_ = ui::textBox(this, "qte");
  quantity_->setValidator(ui::quantityValidator(quantity_, 4));
  discount_ = ui::textBox(this, "rem");
  discount_->setValidator(new ui::NumberValidator(2, 2, discount_));
  add_ = ui::namedButton(this, "ajout", QStringLiteral(">>"));
  entry->addWidget(newPart_, 0, 0);
  entry->addWidget(code_, 0, 1);
  entry->addWidget(description_, 0, 2, 1, 5);
  entry->addWidget(label(QStringLiteral("P.U")), 1, 0);
  entry->addWidget(price_, 1, 1);
  entry->addWidget(label(QStringLiteral("Quantité")), 1, 2);
  entry->addWidget(quantity_, 1, 3);
  entry->addWidget(label(QStringLiteral("Remise")), 1, 4);
  entry->addWidget(discount_, 1, 5);
  entry->addWidget(add_, 1, 6);
  layout->addLayout(entry);

  const QStringList headings{QStringLiteral("PIECE"), QStringLiteral("QUANTITE"),
                             QStringLiteral("REF")};
  givenBackModel_ = listModel(headings, this);
  addedModel_ = listModel(headings, this);
  // Built only for exactly three headings, the number listModel() reads; otherwise idleModel_
  // stays null and showLists() keeps the lists' own models.
  if (setup_.idleHeadings.size() == 3) idleModel_ = listModel(setup_.idleHeadings, this);
  givenBackGrid_ = gridView(this, "retour");
  addedGrid_ = gridView(this, "renouv");
  givenBackGrid_->setModel(givenBackModel_);
  addedGrid_->setModel(addedModel_);
  givenBackTotal_ = amountBox(this, setup_.givenBackTotal);
  addedTotal_ = amountBox(this, setup_.addedTotal);
  difference_ = amountBox(this, QStringLiteral("diff"));
  newTotal_ = amountBox(this, setup_.newTotal);
  // Each list in two columns of the grid, its amounts followed by "DHS".
  auto* lists = new QGridLayout;
  lists->addWidget(label(QStringLiteral("Pièces à retournées")), 0, 0, 1, 2);
  lists->addWidget(label(QStringLiteral("Pièces à ajoutées")), 0, 2, 1, 2);
  lists->addWidget(givenBackGrid_, 1, 0, 1, 2);
  lists->addWidget(addedGrid_, 1, 2, 1, 2);
  auto amountAt = [&](QLineEdit* box, int row, int column) {
    lists->addWidget(box, row, column);
    lists->addWidget(label(dhs), row, column + 1);
  };
  amountAt(givenBackTotal_, 2, 0);
  amountAt(addedTotal_, 2, 2);
  amountAt(difference_, 3, 0);
  amountAt(newTotal_, 3, 2);
  layout->addLayout(lists);

  window_.onDoubleClick(linesGrid_, [this](int row) { linePicked(row); });
  window_.onClick(newPart_, [this] { newPart(); });
  window_.onClick(add_, [this] { addEntry(); });
  chain_.onLeave(code_, [this] { codeLeft(); });
  chain_.onLeave(price_, [this] { priceLeft(); });
  chain_.onLeave(quantity_, [this] { quantityLeft(); });
  chain_.onLeave(discount_, [this] { discountLeft(); });
  // The two lists hear a double-click anywhere, on a row or on the empty list.
  givenBackGrid_->viewport()->installEventFilter(this);
  addedGrid_->viewport()->installEventFilter(this);
  // Comes last because it touches the boxes, models and grids created above.
  reset();
}

// total_ is set before showLists(), which blanks the amounts without it. The button is enabled
// before it is given the focus, as a disabled widget cannot take it.
void ReturnLines::show(const store::Decimal& total, std::vector<StoredDocumentLine> lines) {
  total_ = total;
  lines_ = std::move(lines);
  linesModel_->setRows(lines_);
  givenBack_.clear();
  added_.clear();
  clearEntry();
  newPart_->setEnabled(true);
  newPart_->setFocus();
  showLists();
}

void ReturnLines::reset() {
  chain_.quietly([this] {
    total_.reset();
    lines_.clear();
    linesModel_->setRows({});
    givenBack_.clear();
    added_.clear();
    clearEntry();
    newPart_->setEnabled(false);
    showLists();
  });
}

// Drops the entry under way but leaves the two lists alone. Forgetting refused_ means that a value
// refused in the last entry is told again if it comes back in the next one.
void ReturnLines::clearEntry() {
  for (QLineEdit* box : {code_, description_, price_, quantity_, discount_}) box->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{code_, price_, quantity_, discount_, add_})
    w->setEnabled(false);
  entry_ = Entry::None;
  picked_ = {};
  refused_.reset();
}

void ReturnLines::refuse(QLineEdit* box, const store::Refusal& refusal) {
  // Said each time the box is left onward; left by a click or backward with the value already
  // refused, not again.
  const std::pair tried{box, box->text()};
  if (chain_.onward() || refused_ != tried) {
    refused_ = tried;
    window_.showRefusal(refusal);
  }
  chain_.holdFocusOnward();
}

void ReturnLines::showLists() {
  givenBackModel_->setRows(givenBack_.rows());
  addedModel_->setRows(added_.rows());
  // Typed as the base class so that both branches of the conditionals below have a common type.
  // This one model serves both grids while no document is shown; it is never given rows, so only
  // its headings appear.
  QAbstractItemModel* idle = idleModel_;
  givenBackGrid_->setModel(total_ || !idle ? givenBackModel_ : idle);
  addedGrid_->setModel(total_ || !idle ? addedModel_ : idle);
  if (!total_) {
    for (QLineEdit* box : {givenBackTotal_, addedTotal_, difference_, newTotal_}) box->clear();
    return;
  }
  ui::setNumber(givenBackTotal_, givenBack_.total(), 2);
  ui::setNumber(addedTotal_, added_.total(), 2);
  ui::setNumber(difference_, difference(), 2);
  // With a total of 1000, 200 given back and 350 added, the difference is 150 and the new total
  // 1150. A return alone makes the difference negative and lowers the total.
  ui::setNumber(newTotal_, *total_ + difference(), 2);
}

// `row` indexes lines_ directly because the grid's model was filled from it in the same order. The
// line is copied, so the changes below leave the stored one as it was.
void ReturnLines::linePicked(int row) {
  if (!total_ || row < 0 || row >= static_cast<int>(lines_.size())) return;
  StoredDocumentLine line = lines_[static_cast<std::size_t>(row)];
  if (setup_.lineGivenBack) line = setup_.lineGivenBack(line);
  clearEntry();
  code_->setText(line.code.trimmed());
  quantity_->setText(QString::number(line.quantity));
  ui::setNumber(price_, line.price, 2);
  ui::setNumber(discount_, line.discount, 2);
  // The part's current name replaces the one stored on the line; a line whose part is not found
  // keeps its own name and can still be picked.
  const auto part = partByCode(ui::data().open<store::pce>(), line.code);
  description_->setText(part ? lineDescription(*part) : line.name.trimmed());
  if (part) line.name = part->lib_pce;
  // Asked before entry_ and picked_ are set: a refused line stays visible in the boxes, but the
  // quantity stays disabled and addEntry() does nothing.
  if (setup_.pickRefusal) {
    if (auto refused = setup_.pickRefusal(line)) {
      window_.showRefusal(*refused);
      return;
    }
  }
  picked_ = line;
  entry_ = Entry::GivenBack;
  quantity_->setEnabled(true);
  quantity_->setFocus();
}

void ReturnLines::newPart() {
  if (!total_) return;
  clearEntry();
  code_->setEnabled(true);
  code_->setFocus();
}

// A box refused when left with Tab or Enter keeps the focus for correction (see refuse()); a
// click elsewhere still goes where it was aimed (another line of the document, "Nouvelle
// pièce").
void ReturnLines::codeLeft() {
  // A picked line fills the code box itself, so its code needs no lookup.
  if (entry_ == Entry::GivenBack || code_->text().trimmed().isEmpty()) return;
  const auto part = ui::data().open<store::pce>().locate(
      store::where(&store::pce::cd_pce, store::Compare::EqualTrimmed, code_->text()));
  if (!part) {
    // Without this, the part found before would stay in picked_ as a live entry under a code that
    // does not exist.
    entry_ = Entry::None;
    for (QWidget* w : std::initializer_list<QWidget*>{price_, quantity_, discount_, add_})
      w->setEnabled(false);
    return refuse(code_, store::warning(kNoCode));
  }
  // For an added part only the code and name count here; quantity, price and discount are read
  // from the boxes in addEntry().
  picked_ = {part->cd_pce, part->lib_pce, 0, store::Decimal(0), store::Decimal(0)};
  description_->setText(lineDescription(*part));
  entry_ = Entry::Added;
  // Runs each time a known code is left, so a proposed price replaces one typed earlier.
  if (setup_.proposedPrice) {
    if (const auto price = setup_.proposedPrice(*part)) ui::setNumber(price_, *price, 2);
  }
  price_->setEnabled(true);
  price_->setFocus();
}

// Closes the later steps again because addedRefusal is given the price: after a change of price
// the quantity must be left once more. A price of 0, or one that cannot be read, keeps the
// quantity closed.
void ReturnLines::priceLeft() {
  if (entry_ != Entry::Added) return;
  quantity_->setEnabled(valueOf(price_) > 0);
  discount_->setEnabled(false);
  add_->setEnabled(false);
}

void ReturnLines::quantityLeft() {
  // Withdrawn first, so that every early return below leaves ">>" disabled.
  add_->setEnabled(false);
  if (entry_ == Entry::None || !total_) return;
  const auto typed = ui::numberOf(quantity_->text());
  if (!typed || *typed <= 0) return refuse(quantity_, store::warning(kBadQuantity));
  const qint64 quantity = typed->toWhole();
  store::Verdict refused;
  if (entry_ == Entry::GivenBack) {
    // picked_.quantity is still the quantity of the line, not the one typed: for 3 typed on a line
    // of 5, the check receives the line with 5 and the quantity 3.
    if (setup_.givenBackRefusal) refused = setup_.givenBackRefusal(picked_, quantity, givenBack_);
  } else if (setup_.addedRefusal) {
    // picked_ holds just the code and name of an added part, while the check wants the whole
    // record, so it is read again.
    const auto part = ui::data().open<store::pce>().locate(
        store::where(&store::pce::cd_pce, store::Compare::EqualTrimmed, picked_.code));
    if (part) {
      refused = setup_.addedRefusal(*part, quantity, valueOf(price_), valueOf(discount_), added_);
    }
  }
  if (refused) return refuse(quantity_, *refused);
  refused_.reset();
  // A return takes its price and discount from the line, so it can be added at once; an added part
  // still has its discount to go through.
  if (entry_ == Entry::GivenBack) {
    add_->setEnabled(true);
  } else {
    discount_->setEnabled(true);
  }
}

void ReturnLines::discountLeft() {
  // Tests numberOf rather than valueOf, which would let unreadable text pass as a discount of 0.
  if (entry_ == Entry::Added && ui::numberOf(discount_->text())) add_->setEnabled(true);
}

void ReturnLines::addEntry() {
  if (entry_ == Entry::None) return;
  const bool back = entry_ == Entry::GivenBack;
  // A return uses the price and discount kept in picked_, not the text of the boxes, which was
  // written with two decimals.
  const store::Decimal price = back ? picked_.price : valueOf(price_);
  const store::Decimal discount = back ? picked_.discount : valueOf(discount_);
  DocumentLines& list = back ? givenBack_ : added_;
  // When the list refuses, the entry stays open with its boxes filled, so the quantity can be
  // corrected and ">>" pressed again.
  if (auto refused = list.add(picked_.code, picked_.name, valueOf(quantity_).toWhole(), price,
                              discount, kMaxLineQuantity)) {
    window_.showRefusal(*refused);
    return;
  }
  clearEntry();
  showLists();
  // Called after showLists(), so a listener that reads difference() or the lists sees the new row
  // counted.
  if (onChanged) onChanged(true);
}

bool ReturnLines::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (auto [grid, list] :
         {std::pair{givenBackGrid_, &givenBack_}, std::pair{addedGrid_, &added_}}) {
      if (watched != grid->viewport()) continue;
      // The event comes from the viewport, so its position is already in the coordinates indexAt()
      // expects. Off the rows the index is invalid and its row is -1, which listClicked() takes as
      // beside the rows.
      const int row = grid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).row();
      chain_.quietly([&] { window_.guard([&] { listClicked(*list, row); }); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Beside the rows of a list that has some, nothing happens; an empty list asks only when the
// window's setup says so.
void ReturnLines::listClicked(DocumentLines& list, int row) {
  if (!total_) return;
  if (!setup_.askOnEmptyList && list.empty()) return;
  // A copy, so the code passed to removePart() does not refer into the list being changed.
  const auto rows = list.rows();
  const bool onRow = row >= 0 && row < static_cast<int>(rows.size());
  if (!rows.empty() && !onRow) return;
  const bool yes = ui::prompts().ask(this, kRemoveTitle, kRemoveQuestion);
  // Removal goes by part code, not by row number. With an empty list onRow is false, so a yes
  // removes nothing.
  if (yes && onRow) list.removePart(rows[static_cast<std::size_t>(row)].cd_pce);
  showLists();
  // Reached after a no as well, so a listener must not take the call as proof that a part was
  // removed.
  if (onChanged) onChanged(false);
}

}  // namespace documents
