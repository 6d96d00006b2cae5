#include "purchasing/ret_ach.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/difference_block.h"
#include "documents/difference_settlement.h"
#include "documents/part_lookup.h"
#include "documents/stored_document_display.h"
#include "purchasing/purchase_store.h"
#include "reference/table_help.h"
#include "store/lookups.h"
#include "store/text.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"
#include "ui/validators.h"

namespace purchasing {

namespace {

const QString kNoCode = QStringLiteral("   Code pièce introuvable      ");
const QString kRemoveQuestion = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CETTE PIECE  ?");

store::Decimal valueOf(const QLineEdit* box) { return ui::numberOf(box->text()).value_or(0); }

ui::GridModel<documents::DocumentLine>* listModel(QObject* parent) {
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  return new ui::GridModel<documents::DocumentLine>(
      {{QStringLiteral("PIECE"),
        [](const documents::DocumentLine& l) { return QVariant(l.lib_pce.trimmed()); }},
       {QStringLiteral("QUANTITE"),
        [](const documents::DocumentLine& l) { return QVariant(l.qte); }, right},
       {QStringLiteral("PU"),
        [](const documents::DocumentLine& l) { return QVariant(store::numberText(l.pu, 2)); },
        right},
       {QStringLiteral("Total"),
        [](const documents::DocumentLine& l) { return QVariant(store::numberText(l.tot, 2)); },
        right},
       {QStringLiteral("REF"),
        [](const documents::DocumentLine& l) { return QVariant(l.cd_pce.trimmed()); }}},
      parent);
}

QTableView* gridView(QWidget* parent, const char* name, QAbstractItemModel* model) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setModel(model);
  return grid;
}

}  // namespace

RetAchWindow::RetAchWindow(QWidget* parent)
    : ui::Window(QStringLiteral("ret_ach"), QStringLiteral("Retour_Pièces_Achat"), parent),
      givenBack_(QStringLiteral("retour")),
      added_(QStringLiteral("renouv")) {
  chain_ = new ui::FieldChain(this);
  build();
  connectChain();
  for (QWidget* w : std::initializer_list<QWidget*>{newPart_, code_, price_, quantity_, discount_,
                                                    add_, valider_}) {
    w->setEnabled(false);
  }
  settlement_->reset();
}

RetAchWindow::~RetAchWindow() = default;

void RetAchWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto lineBox = [this](const char* name) { return ui::textBox(this, name); };
  auto shown = [this](const char* name) { return ui::shownBox(this, name); };
  auto button = [this](const char* name, const QString& caption) {
    return ui::namedButton(this, name, caption);
  };
  auto label = [this](const QString& text) { return new QLabel(text, this); };
  const QString dhs = QStringLiteral("DHS");

  auto* top = new QHBoxLayout;
  display_ = new documents::StoredDocumentDisplay(documents::StoredHeadNames::purchase(), this);
  top->addWidget(display_);
  linesModel_ = new ui::GridModel<StoredLine>(
      {{QStringLiteral("PIECE"),
        [](const StoredLine& l) { return QVariant(l.partName.trimmed()); }},
       {QStringLiteral("QUANTITE"), [](const StoredLine& l) { return QVariant(l.line.qte); },
        Qt::AlignRight | Qt::AlignVCenter},
       {QStringLiteral("PU"),
        [](const StoredLine& l) { return QVariant(store::numberText(l.line.pu, 2)); },
        Qt::AlignRight | Qt::AlignVCenter},
       {QStringLiteral("REF"),
        [](const StoredLine& l) { return QVariant(l.line.cd_pce.trimmed()); }}},
      this);
  grid_ = gridView(this, "grille", linesModel_);
  top->addWidget(grid_, 1);
  layout->addLayout(top);

  auto* entry = new QGridLayout;
  newPart_ = button("c3", QStringLiteral("Nouvelle pièce"));
  code_ = ui::textBox(this, "cd_pce", 20);
  description_ = shown("lib_pce");
  price_ = lineBox("pu");
  price_->setValidator(ui::moneyValidator(price_));
  quantity_ = lineBox("qte");
  quantity_->setValidator(ui::quantityValidator(quantity_, 10));
  discount_ = lineBox("rem");
  discount_->setValidator(new ui::NumberValidator(2, 2, discount_));
  add_ = button("ajout", QStringLiteral(">>"));
  entry->addWidget(newPart_, 0, 0);
  entry->addWidget(code_, 0, 1);
  entry->addWidget(description_, 0, 2, 1, 4);
  entry->addWidget(label(QStringLiteral("P.U")), 1, 0);
  entry->addWidget(price_, 1, 1);
  entry->addWidget(label(QStringLiteral("Quantité")), 1, 2);
  entry->addWidget(quantity_, 1, 3);
  entry->addWidget(label(QStringLiteral("Remise")), 1, 4);
  entry->addWidget(discount_, 1, 5);
  entry->addWidget(add_, 1, 6);
  layout->addLayout(entry);

  auto* lists = new QGridLayout;
  givenBackModel_ = listModel(this);
  addedModel_ = listModel(this);
  givenBackGrid_ = gridView(this, "retour", givenBackModel_);
  addedGrid_ = gridView(this, "renouv", addedModel_);
  givenBackValue_ = shown("mont_achtr");
  addedValue_ = shown("mont_achta");
  lists->addWidget(label(QStringLiteral("Pièces à retournées")), 0, 0);
  lists->addWidget(label(QStringLiteral("Pièces à ajoutées")), 0, 2);
  lists->addWidget(givenBackGrid_, 1, 0, 1, 2);
  lists->addWidget(addedGrid_, 1, 2, 1, 2);
  lists->addWidget(givenBackValue_, 2, 0);
  lists->addWidget(label(dhs), 2, 1);
  lists->addWidget(addedValue_, 2, 2);
  lists->addWidget(label(dhs), 2, 3);
  layout->addLayout(lists);

  auto* settle = new QGridLayout;
  diff_ = shown("diff");
  newTotal_ = shown("mont");
  settlement_ = std::make_unique<documents::DifferenceBlock>(
      store::MoneyDirection::Out,
      documents::DifferenceNames{QStringLiteral("av"), QStringLiteral("lib_cpt"),
                                 QStringLiteral("c5")},
      *this, *chain_, [this](bool ready) {
        valider_->setEnabled(ready);
        if (ready) valider_->setFocus();
      });
  settlement_->difference = [this] { return difference(); };
  settlement_->creditCheck = [this]() -> store::Verdict {
    return documents::creditRefusal(
        difference(),
        reference::creditLeft(ui::data().open<store::crdfrn>(), &store::crdfrn::id_frn,
                              purchase_->header.id_frn),
        {kAttention, kNoCredit});
  };
  for (QLineEdit* b : {givenBackValue_, addedValue_, diff_, newTotal_})
    b->setAlignment(Qt::AlignRight);
  settle->addWidget(diff_, 0, 0);
  settle->addWidget(label(dhs), 0, 1);
  settle->addWidget(newTotal_, 0, 2);
  settle->addWidget(label(dhs), 0, 3);
  settle->addWidget(label(QStringLiteral("Avance")), 1, 0);
  settle->addWidget(settlement_->cashBox(), 1, 1);
  settle->addWidget(label(dhs), 1, 2);
  settle->addWidget(settlement_->accountList(), 1, 3);
  settle->addWidget(settlement_->creditButton(), 2, 0, 1, 2);
  // The buttons on the settlement's last row, so the window fits a 1024x768 screen.
  valider_ = button("c2", QStringLiteral("Valider"));
  c1_ = button("c1", QStringLiteral("Autre Facture"));
  c4_ = button("c4", QStringLiteral("Annuler"));
  settle->addWidget(valider_, 2, 2);
  settle->addWidget(c1_, 2, 3);
  settle->addWidget(c4_, 2, 4);
  layout->addLayout(settle);
}

void RetAchWindow::connectChain() {
  onClick(c1_, [this] { autreFacture(); });
  onClick(valider_, [this] { valider(); });
  onClick(c4_, [this] { annuler(); });
  setClearing(c1_);
  setClearing(c4_);
  onClick(newPart_, [this] { nouvellePiece(); });
  onClick(add_, [this] { addEntry(); });
  onChoice(display_->numbers(), [this] { numberChosen(); });
  onDoubleClick(grid_, [this](int row) { lineDoubleClicked(row); });
  onDoubleClick(givenBackGrid_,
                [this](int row) { listDoubleClicked(givenBack_, givenBackModel_, row); });
  onDoubleClick(addedGrid_, [this](int row) { listDoubleClicked(added_, addedModel_, row); });
  chain_->onLeave(code_, [this] { codeLeft(); });
  chain_->onLeave(price_, [this] { priceLeft(); });
  chain_->onLeave(quantity_, [this] { quantityLeft(); });
  chain_->onLeave(discount_, [this] { discountLeft(); });
}

// The opening leaves every box, the lists and the buttons but two disabled, clearing nothing.
void RetAchWindow::start() { c1_->setFocus(); }

void RetAchWindow::annuler() {
  setEntryInProgress(false);
  purchase_.reset();
  display_->clear();
  display_->numbers()->setEnabled(false);
  clearEntry();
  for (QLineEdit* b : {givenBackValue_, addedValue_, diff_, newTotal_}) b->clear();
  settlement_->reset();
  for (QWidget* w : std::initializer_list<QWidget*>{code_, valider_, newPart_})
    w->setEnabled(false);
  linesModel_->clear();
  givenBackModel_->clear();
  addedModel_->clear();
}

void RetAchWindow::autreFacture() {
  annuler();
  setEntryInProgress(true);
  display_->fillNumbers(purchaseNumbers(ui::data()));
  display_->numbers()->setEnabled(true);
  display_->numbers()->setFocus();
}

void RetAchWindow::numberChosen() {
  const qint64 n = display_->chosenNumber();
  if (n == 0) return;
  auto& db = ui::data();
  auto loaded = db.read([&] { return loadPurchase(db, n); });
  if (!loaded) {
    showRefusal({kInformation, kNoPurchaseToChange});
    return;
  }
  purchase_ = std::move(loaded);
  display_->show(purchase_->head());
  linesModel_->setRows(purchase_->listedLines());
  display_->numbers()->setEnabled(false);
  newPart_->setEnabled(true);
  settlement_->open();
  givenBack_.clear();
  added_.clear();
  showLists();
  for (QLineEdit* b : {givenBackValue_, addedValue_, diff_, newTotal_})
    ui::setNumber(b, store::Decimal(0), 2);
  newPart_->setFocus();
}

void RetAchWindow::clearEntry() {
  for (QLineEdit* b : {code_, description_, price_, quantity_, discount_}) b->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{code_, price_, quantity_, discount_, add_})
    w->setEnabled(false);
  kind_ = Kind::None;
  entry_ = {};
  entryName_.clear();
}

void RetAchWindow::lineDoubleClicked(int row) {
  if (!purchase_ || row < 0 || row >= linesModel_->rowCount()) return;
  clearEntry();
  const store::detacht line = linesModel_->row(row).line;
  code_->setText(line.cd_pce.trimmed());
  quantity_->setText(QString::number(line.qte));
  ui::setNumber(price_, line.pu, 2);
  ui::setNumber(discount_, line.rem, 2);
  const auto part = ui::data().open<store::pce>().locate(store::matching<store::pce>(
      [&](const store::pce& p) { return p.cd_pce.trimmed() == line.cd_pce.trimmed(); }));
  description_->setText(part ? documents::lineDescription(*part) : QString());
  entryName_ = part ? part->lib_pce.trimmed() : linesModel_->row(row).partName.trimmed();
  entry_ = {line.cd_pce, line.qte, line.pu, line.rem};
  if (const auto refused = givenBackRefusal(ui::data(), purchase_->header.num_acht, {entry_})) {
    showRefusal(*refused);
    return;
  }
  kind_ = Kind::GivenBack;
  quantity_->setEnabled(true);
  quantity_->setFocus();
}

void RetAchWindow::nouvellePiece() {
  if (!purchase_) return;
  clearEntry();
  code_->setEnabled(true);
  code_->setFocus();
}

// A box refused when left with Tab or Enter keeps the focus for correction; a click elsewhere
// still goes where it was aimed (another line of the purchase, "Nouvelle pièce").
void RetAchWindow::codeLeft() {
  if (kind_ == Kind::GivenBack || code_->text().trimmed().isEmpty()) return;
  const QString typed = code_->text().trimmed();
  const auto part = ui::data().open<store::pce>().locate(store::matching<store::pce>(
      [&](const store::pce& p) { return p.cd_pce.trimmed() == typed; }));
  if (!part) {
    kind_ = Kind::None;
    for (QWidget* w : std::initializer_list<QWidget*>{price_, quantity_, discount_, add_})
      w->setEnabled(false);
    showRefusal(store::warning(kNoCode));
    chain_->holdFocusOnward();
    return;
  }
  entry_ = {part->cd_pce, 0, store::Decimal(0), store::Decimal(0)};
  entryName_ = part->lib_pce.trimmed();
  description_->setText(documents::lineDescription(*part));
  kind_ = Kind::Added;
  price_->setEnabled(true);
  price_->setFocus();
}

void RetAchWindow::priceLeft() {
  if (kind_ == Kind::Added && valueOf(price_) > 0) quantity_->setEnabled(true);
}

void RetAchWindow::quantityLeft() {
  add_->setEnabled(false);
  const auto typed = ui::numberOf(quantity_->text());
  if (kind_ == Kind::None || !purchase_) return;
  if (!typed || *typed <= 0) {
    showRefusal(store::warning(kBadQuantity));
    chain_->holdFocusOnward();
    return;
  }
  if (kind_ == Kind::Added) {
    discount_->setEnabled(true);
    return;
  }
  // What the list already gives back of this line and its lot counts with the entry.
  std::vector<ReturnLine> list = rowsOf(givenBack_);
  list.push_back({entry_.code, typed->toWhole(), entry_.grossPrice, entry_.discount});
  if (const auto refused = givenBackRefusal(ui::data(), purchase_->header.num_acht, list)) {
    showRefusal(*refused);
    chain_->holdFocusOnward();
    return;
  }
  add_->setEnabled(true);
}

void RetAchWindow::discountLeft() {
  if (kind_ == Kind::Added && ui::numberOf(discount_->text())) add_->setEnabled(true);
}

void RetAchWindow::addEntry() {
  if (kind_ == Kind::None) return;
  const qint64 quantity = valueOf(quantity_).toWhole();
  const bool back = kind_ == Kind::GivenBack;
  const store::Decimal price = back ? entry_.grossPrice : valueOf(price_);
  const store::Decimal discount = back ? entry_.discount : valueOf(discount_);
  documents::DocumentLines& list = back ? givenBack_ : added_;
  if (auto refused =
          list.add(entry_.code, entryName_, quantity, price, discount, kMaxLineQuantity)) {
    showRefusal(*refused);
    return;
  }
  clearEntry();
  showLists();
  settlement_->linesChanged(true);
}

void RetAchWindow::listDoubleClicked(documents::DocumentLines& list,
                                     ui::GridModel<documents::DocumentLine>* model, int row) {
  if (row < 0 || row >= model->rowCount()) return;
  if (ui::prompts().ask(this, QStringLiteral("Supprission"), kRemoveQuestion)) {
    list.removePart(model->row(row).cd_pce);
    settlement_->linesChanged(false);
  }
  showLists();
}

std::vector<ReturnLine> RetAchWindow::rowsOf(const documents::DocumentLines& list) const {
  std::vector<ReturnLine> rows;
  for (const auto& l : list.rows()) rows.push_back({l.cd_pce, l.qte, l.pu, l.rem});
  return rows;
}

store::Decimal RetAchWindow::difference() const { return added_.total() - givenBack_.total(); }

void RetAchWindow::showLists() {
  givenBackModel_->setRows(givenBack_.rows());
  addedModel_->setRows(added_.rows());
  if (!purchase_) return;
  ui::setNumber(givenBackValue_, givenBack_.total(), 2);
  ui::setNumber(addedValue_, added_.total(), 2);
  ui::setNumber(diff_, difference(), 2);
  ui::setNumber(newTotal_, purchase_->header.mont_acht + difference(), 2);
}

void RetAchWindow::valider() {
  if (!purchase_) return;
  ReturnEntry e;
  e.number = purchase_->header.num_acht;
  e.givenBack = rowsOf(givenBack_);
  e.added = rowsOf(added_);
  const documents::DifferenceSettlement settled = settlement_->settlement();
  e.onCredit = settled.onCredit;
  e.cash = settled.cash;
  e.accountName = settled.account;
  if (const auto refused = storePurchaseReturn(ui::data(), e)) {
    showRefusal(*refused);
    return;
  }
  annuler();
  c1_->setFocus();
}

}  // namespace purchasing
