#include "documents/line_entry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/part_lookup.h"
#include "store/text.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"
#include "ui/validators.h"
#include "ui/window.h"

namespace documents {

namespace {

QString money(const store::Decimal& amount) { return amount.toLocaleString(QLocale(), 2); }
store::Decimal valueOf(const QLineEdit* box) { return ui::numberOf(box->text()).value_or(0); }

ui::GridModel<DocumentLine>* linesModel(const QString& nameHeading, const QString& quantityHeading,
                                        QObject* parent) {
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  return new ui::GridModel<DocumentLine>(
      {{nameHeading, [](const DocumentLine& l) { return QVariant(l.lib_pce.trimmed()); }},
       {quantityHeading, [](const DocumentLine& l) { return QVariant(l.qte); }, right},
       {QStringLiteral("PU"), [](const DocumentLine& l) { return QVariant(money(l.pu)); }, right},
       {QStringLiteral("Total"), [](const DocumentLine& l) { return QVariant(money(l.tot)); },
        right},
       {QStringLiteral("REF"), [](const DocumentLine& l) { return QVariant(l.cd_pce.trimmed()); }}},
      parent);
}

}  // namespace

LineEntry::LineEntry(LinePolicies policies, ui::FieldChain& chain, QWidget* parent)
    : QWidget(parent), p_(std::move(policies)), chain_(chain), lines_(p_.table, p_.merge) {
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

  auto* entry = new QGridLayout;
  choice_ = new QButtonGroup(this);
  byReference_ = new QRadioButton(this);
  byReference_->setObjectName(QStringLiteral("choix1"));
  byBarcode_ = new QRadioButton(this);
  byBarcode_->setObjectName(QStringLiteral("choix2"));
  choice_->addButton(byReference_, 1);
  choice_->addButton(byBarcode_, 2);
  reference_ = lineBox("cd_pce", 20);
  references_ = ui::listBox(this, "liste");
  barcode_ = lineBox("bar_pce", 20);
  description_ = readOnly("lib_pce");
  hint_ = readOnly("aa");
  price_ = p_.price == PriceSource::Typed ? lineBox("pu") : readOnly("pu");
  price_->setValidator(ui::moneyValidator(price_));
  quantity_ = lineBox("qte");
  quantity_->setValidator(ui::quantityValidator(quantity_, 10));
  add_ = button("ajout", QStringLiteral(">>"));
  remove_ = button("supp", QStringLiteral("X"));
  fin_ = button("fin", QStringLiteral("FIN"));
  entry->addWidget(byReference_, 0, 0);
  entry->addWidget(label(QStringLiteral("Réferance ........")), 0, 1);
  entry->addWidget(reference_, 0, 2);
  entry->addWidget(references_, 0, 3);
  entry->addWidget(byBarcode_, 1, 0);
  entry->addWidget(label(QStringLiteral("Code ........")), 1, 1);
  entry->addWidget(barcode_, 1, 2);
  entry->addWidget(label(QStringLiteral("Pièce ........")), 2, 1);
  entry->addWidget(description_, 2, 2, 1, 3);
  entry->addWidget(label(QStringLiteral("{")), 3, 3);
  entry->addWidget(hint_, 3, 4);
  entry->addWidget(label(QStringLiteral("Prix Unitaire ........")), 3, 1);
  entry->addWidget(price_, 3, 2);
  entry->addWidget(label(QStringLiteral("DHS")), 3, 3);
  entry->addWidget(label(QStringLiteral("Quantité ........")), 4, 1);
  entry->addWidget(quantity_, 4, 2);
  if (p_.discount) {
    discount_ = lineBox("rem");
    discount_->setValidator(new ui::NumberValidator(2, 2, discount_));
    entry->addWidget(label(QStringLiteral("Remise ........")), 5, 1);
    entry->addWidget(discount_, 5, 2);
    entry->addWidget(label(QStringLiteral("%")), 5, 3);
  }
  entry->addWidget(add_, 6, 1);
  entry->addWidget(remove_, 6, 2);
  entry->addWidget(fin_, 6, 3);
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
    layout->addWidget(lotsGrid_);
    connect(lotsGrid_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { act([&] { lotChosen(index.row()); }); });
  }

  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("grille"));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setFocusPolicy(Qt::NoFocus);
  idleModel_ = linesModel(p_.texts.idleNameHeading, p_.texts.quantityHeading, this);
  linesModel_ = linesModel(p_.texts.nameHeading, p_.texts.quantityHeading, this);
  grid_->setModel(idleModel_);
  layout->addWidget(grid_);

  auto onClick = [this](QPushButton* b, void (LineEntry::*step)()) {
    connect(b, &QPushButton::clicked, this, [this, step] { act([&] { (this->*step)(); }); });
  };
  onClick(add_, &LineEntry::addLine);
  onClick(remove_, &LineEntry::removePart);
  onClick(fin_, &LineEntry::finish);
  connect(choice_, &QButtonGroup::idClicked, this,
          [this](int option) { act([&] { choiceMade(option); }); });
  connect(references_, &QComboBox::activated, this, [this] { act([&] { referencePicked(); }); });
  connect(grid_, &QTableView::doubleClicked, this,
          [this](const QModelIndex& index) { act([&] { lineDoubleClicked(index.row()); }); });
  chain_.onLeave(reference_, [this] { codeLeft(); });
  chain_.onLeave(barcode_, [this] { barcodeLeft(); });
  if (p_.price == PriceSource::Typed) chain_.onLeave(price_, [this] { priceLeft(); });
  chain_.onLeave(quantity_, [this] { quantityLeft(); });
  if (discount_) chain_.onLeave(discount_, [this] { discountLeft(); });
}

// Buttons, lists and grids: quietly (their focus moves run no box's step) and under the
// window's guard.
void LineEntry::act(const std::function<void()>& step) {
  chain_.quietly([&] { ui::guarded(this, step); });
}

store::Decimal LineEntry::price() const { return valueOf(price_); }
store::Decimal LineEntry::discount() const { return discount_ ? valueOf(discount_) : 0; }

void LineEntry::open() {
  byReference_->setEnabled(true);
  byBarcode_->setEnabled(true);
  QStringList codes;
  ui::data().open<store::pce>().forEach({}, [&](qint64, const store::pce& part) {
    codes << part.cd_pce;
    return true;
  });
  references_->clear();
  references_->addItems(codes);
  references_->setCurrentIndex(-1);
  lines_.clear();
  grid_->setModel(linesModel_);
  showLines();
}

void LineEntry::reset() {
  chain_.quietly([this] {
    clearEntry();
    references_->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{byReference_, byBarcode_, remove_, fin_}) {
      w->setEnabled(false);
    }
    remove_->hide();
    selectedCode_.clear();
    grid_->show();
    grid_->setModel(idleModel_);
  });
}

QString LineEntry::code() const { return reference_->text(); }

void LineEntry::addCode(const QString& code) {
  references_->addItem(code);
  references_->setCurrentIndex(-1);
}

void LineEntry::showLines() { linesModel_->setRows(lines_.rows()); }

void LineEntry::choiceMade(int option) {
  reference_->clear();
  barcode_->clear();
  if (lotsModel_) lotsModel_->setRows({});
  lot_.reset();
  quantity_->setEnabled(false);
  const bool byReference = option == 1;
  reference_->setEnabled(byReference);
  references_->setEnabled(byReference);
  barcode_->setEnabled(!byReference);
  (byReference ? reference_ : barcode_)->setFocus();
}

void LineEntry::referencePicked() {
  const auto found =
      ui::data().open<store::pce>().locate(store::where(
          &store::pce::cd_pce, store::Compare::EqualTrimmed, references_->currentText()));
  if (!found) return;
  reference_->setText(found->cd_pce.trimmed());
  reference_->setFocus();
}

void LineEntry::codeLeft() {
  if (reference_->text().trimmed().isEmpty()) return;
  if (const auto part = partByCode(ui::data().open<store::pce>(), reference_->text())) {
    takePart(*part, true);
    return;
  }
  if (lotsModel_) lotsModel_->setRows({});
  quantity_->setEnabled(false);
  if (p_.unknownCode) {
    p_.unknownCode(reference_->text());
    return;
  }
  ui::showRefusal(this, store::warning(p_.texts.codeNotFound));
}

void LineEntry::barcodeLeft() {
  if (barcode_->text().trimmed().isEmpty()) return;
  const auto part = partByBarcode(ui::data().open<store::pce>(), barcode_->text());
  if (!part) {
    ui::showRefusal(this, store::warning(p_.texts.barcodeNotFound));
    return;
  }
  const QString typed = barcode_->text();
  takePart(*part, true);
  barcode_->setText(typed);
}

void LineEntry::takePart(const store::pce& part, bool withHint) {
  part_ = part;
  lot_.reset();
  reference_->setText(part.cd_pce);
  description_->setText(partDescription(part));
  barcode_->setText(part.bar_pce.trimmed());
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
      price_->setText(money(p_.proposedPrice ? p_.proposedPrice(part).rounded(2) : 0));
      quantity_->setEnabled(true);
      quantity_->setFocus();
      break;
    case PriceSource::Lot:
      offeredLots_ = p_.lots ? p_.lots(part) : std::vector<store::stk>{};
      lotsModel_->setRows(offeredLots_);
      quantity_->setEnabled(false);
      lotsGrid_->setFocus();
      break;
  }
}

void LineEntry::lotChosen(int row) {
  if (!part_ || row < 0 || row >= static_cast<int>(offeredLots_.size())) return;
  lot_ = offeredLots_[static_cast<std::size_t>(row)];
  price_->setText(money(lot_->pu));
  quantity_->setEnabled(true);
  quantity_->setFocus();
}

void LineEntry::priceLeft() {
  if (price() > 0) quantity_->setEnabled(true);
}

void LineEntry::quantityLeft() {
  const qint64 quantity = valueOf(quantity_).toWhole();
  if (!part_ || quantity <= 0) return;
  if (p_.check) {
    const LineCheck check{*part_, quantity,
                          lines_.quantityOnOtherLines(part_->cd_pce, price(), discount()),
                          lot_ ? &*lot_ : nullptr};
    if (auto refused = p_.check(check)) {
      ui::showRefusal(this, *refused);
      return;
    }
  }
  if (discount_) {
    discount_->setEnabled(true);
  } else {
    add_->setEnabled(true);
  }
}

void LineEntry::discountLeft() {
  if (ui::numberOf(discount_->text())) add_->setEnabled(true);
}

void LineEntry::clearEntry() {
  for (QLineEdit* box : {reference_, barcode_, description_, price_, quantity_, hint_}) {
    box->clear();
  }
  if (discount_) discount_->clear();
  if (lotsModel_) lotsModel_->setRows({});
  references_->setCurrentIndex(-1);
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
}

void LineEntry::addLine() {
  if (!part_) return;
  const auto quantity = ui::numberOf(quantity_->text());
  if (!quantity || quantity->toWhole() <= 0) return;
  if (auto refused = lines_.add(part_->cd_pce, part_->lib_pce, quantity->toWhole(), price(),
                                discount(), p_.maxQuantity)) {
    ui::showRefusal(this, *refused);
    return;
  }
  showLines();
  clearEntry();
  fin_->setEnabled(true);
  if (onLinesChanged) onLinesChanged();
}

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
  selectedCode_ = line.cd_pce;
  reference_->setText(line.cd_pce);
  quantity_->setText(QString::number(line.qte));
  price_->setText(money(line.pu));
  if (discount_) discount_->setText(money(line.rem));
  const auto part = partByCode(ui::data().open<store::pce>(), line.cd_pce);
  description_->setText(part ? lineDescription(*part) : line.lib_pce.trimmed());
  reference_->setEnabled(false);
}

void LineEntry::removePart() {
  const bool removed = ui::prompts().ask(window(), p_.texts.removeTitle, p_.texts.removeQuestion);
  if (removed) lines_.removePart(selectedCode_);
  selectedCode_.clear();
  showLines();
  clearEntry();
  remove_->hide();
  if (lines_.empty()) fin_->setEnabled(false);
  if (removed && onLinesChanged) onLinesChanged();
}

void LineEntry::finish() {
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
  if (onFinished) onFinished();
}

}  // namespace documents
