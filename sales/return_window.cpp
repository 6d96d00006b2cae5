#include "sales/return_window.h"

#include <algorithm>
#include <utility>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/difference_block.h"
#include "documents/difference_settlement.h"
#include "documents/part_lookup.h"
#include "sales/sale_return.h"
#include "sales/sale_rules.h"
#include "sales/sale_store.h"
#include "sales/sale_window_parts.h"
#include "sales/voucher_store.h"
#include "store/cash_book.h"
#include "store/ledgers.h"
#include "store/lookups.h"
#include "store/payment_posting.h"
#include "store/stock.h"
#include "store/text.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"
#include "ui/validators.h"

namespace sales {

namespace {

using store::Decimal;

// Amounts in the application's one French form, whatever the machine's locale.
QString money(const Decimal& amount) { return store::numberText(amount, 2); }
Decimal valueOf(const QLineEdit* box) { return ui::numberOf(box->text()).value_or(0); }

const QString kMoved = QStringLiteral("Piéce mouventée après l'achat");
const QString kRemoveTitle = QStringLiteral("Supprission");
const QString kRemoveQuestion = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CETTE PIECE  ?");

ui::GridModel<documents::DocumentLine>* listModel(const QString& name, const QString& quantity,
                                                  const QString& code, QObject* parent) {
  using documents::DocumentLine;
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  return new ui::GridModel<DocumentLine>(
      {{name, [](const DocumentLine& l) { return QVariant(l.lib_pce.trimmed()); }},
       {quantity, [](const DocumentLine& l) { return QVariant(l.qte); }, right},
       {QStringLiteral("PU"), [](const DocumentLine& l) { return QVariant(money(l.pu)); }, right},
       {QStringLiteral("Total"), [](const DocumentLine& l) { return QVariant(money(l.tot)); },
        right},
       {code, [](const DocumentLine& l) { return QVariant(l.cd_pce.trimmed()); }}},
      parent);
}

QTableView* grid(QWidget* parent, const char* name) {
  auto* g = new QTableView(parent);
  g->setObjectName(QString::fromLatin1(name));
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return g;
}

}  // namespace

ReturnWindow::ReturnWindow(const QString& name, Document document, QWidget* parent)
    : ui::Window(name, QStringLiteral("Retour_Pièces_Vente"), parent), document_(document) {
  chain_ = new ui::FieldChain(this);
  build();
  annuler();
}

ReturnWindow::~ReturnWindow() = default;

void ReturnWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto shown = [this](const char* name) {
    auto* box = ui::shownBox(this, name);
    box->setAlignment(Qt::AlignRight);
    return box;
  };
  auto label = [this](const QString& text) { return new QLabel(text, this); };
  const QString dots = QStringLiteral("..................................");

  auto* header = new QGridLayout;
  numbers_ = ui::listBox(this, onSale() ? "num_vnt" : "num_bon");
  date_ = ui::shownBox(this, "date");
  client_ = ui::shownBox(this, "nom_cln");
  total_ = shown("mont");
  // "Bon Numéro" has a shorter row of dots than the other labels.
  header->addWidget(label(onSale() ? QStringLiteral("Numéro Facture") + dots
                                   : QStringLiteral("Bon Numéro") + dots.left(29)),
                    0, 0);
  header->addWidget(numbers_, 0, 1);
  header->addWidget(label(QStringLiteral("Date") + dots), 1, 0);
  header->addWidget(date_, 1, 1);
  header->addWidget(label(QStringLiteral("Client") + dots), 2, 0);
  header->addWidget(client_, 2, 1, 1, 3);
  header->addWidget(label(onSale() ? QStringLiteral("Total Facture") : QStringLiteral("Total")), 3,
                    0);
  header->addWidget(total_, 3, 1);
  header->addWidget(label(QStringLiteral("DHS")), 3, 2);
  if (onSale()) {
    advance_ = shown("av_vnt");
    cheque_ = shown("mont_chcln");
    chequeNumber_ = ui::shownBox(this, "num_chcln");
    debitDate_ = ui::shownBox(this, "dtdb_chcln");
    rest_ = shown("reste");
    header->addWidget(label(QStringLiteral("Avance")), 4, 0);
    header->addWidget(advance_, 4, 1);
    header->addWidget(label(QStringLiteral("DHS")), 4, 2);
    auto* cheque = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{label(QStringLiteral("Montant")), cheque_,
                                                      label(QStringLiteral("DHS")),
                                                      label(QStringLiteral("N°")), chequeNumber_}) {
      cheque->addWidget(w);
    }
    header->addWidget(label(QStringLiteral("Chèque")), 5, 0);
    header->addLayout(cheque, 5, 1, 1, 3);
    header->addWidget(label(QStringLiteral("Date débit prévu")), 6, 0);
    header->addWidget(debitDate_, 6, 1);
    header->addWidget(label(QStringLiteral("Reste")), 7, 0);
    header->addWidget(rest_, 7, 1);
    header->addWidget(label(QStringLiteral("DHS")), 7, 2);
  }
  // The document's lines beside its header, so the window fits a 1024x768 screen.
  auto* top = new QHBoxLayout;
  top->addLayout(header);
  layout->addLayout(top);

  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  documentModel_ = new ui::GridModel<CancelLine>(
      {{QStringLiteral("PIECE"), [](const CancelLine& l) { return QVariant(l.name.trimmed()); }},
       {QStringLiteral("QUANTITE"), [](const CancelLine& l) { return QVariant(l.quantity); },
        right},
       {QStringLiteral("PU"), [](const CancelLine& l) { return QVariant(money(l.price)); }, right},
       {QStringLiteral("REF"), [](const CancelLine& l) { return QVariant(l.code.trimmed()); }}},
      this);
  documentGrid_ = grid(this, "grille");
  documentGrid_->setModel(documentModel_);
  top->addWidget(documentGrid_);

  auto* entry = new QGridLayout;
  code_ = ui::textBox(this, "cd_pce", 20);
  description_ = ui::shownBox(this, "lib_pce");
  price_ = ui::textBox(this, "pu");
  price_->setValidator(new ui::NumberValidator(static_cast<int>(kMaxPriceDigits), 2, price_));
  quantity_ = ui::textBox(this, "qte");
  quantity_->setValidator(ui::quantityValidator(quantity_, 4));
  discount_ = ui::textBox(this, "rem");
  discount_->setValidator(new ui::NumberValidator(2, 2, discount_));
  add_ = ui::namedButton(this, "ajout", QStringLiteral(">>"));
  entry->addWidget(code_, 0, 0);
  entry->addWidget(description_, 0, 1, 1, 5);
  entry->addWidget(label(QStringLiteral("P.U")), 1, 0);
  entry->addWidget(price_, 1, 1);
  entry->addWidget(label(QStringLiteral("Quantité")), 1, 2);
  entry->addWidget(quantity_, 1, 3);
  entry->addWidget(label(QStringLiteral("Remise")), 1, 4);
  entry->addWidget(discount_, 1, 5);
  entry->addWidget(add_, 1, 6);
  layout->addLayout(entry);

  auto* lists = new QGridLayout;
  idleModel_ =
      listModel(QStringLiteral("Pièce"), QStringLiteral("Quantité"), QStringLiteral("Code"), this);
  returnedModel_ =
      listModel(QStringLiteral("PIECE"), QStringLiteral("QUANTITE"), QStringLiteral("REF"), this);
  addedModel_ =
      listModel(QStringLiteral("PIECE"), QStringLiteral("QUANTITE"), QStringLiteral("REF"), this);
  returnedGrid_ = grid(this, "retour");
  addedGrid_ = grid(this, "renouv");
  returnedTotal_ = shown("tot_retour");
  addedTotal_ = shown("tot_renouv");
  difference_ = shown("diff");
  newTotal_ = shown("nouv_mont");
  // Each list in two columns of the grid, its amounts followed by "DHS".
  lists->addWidget(label(QStringLiteral("Pièces à retournées")), 0, 0, 1, 2);
  lists->addWidget(label(QStringLiteral("Pièces à ajoutées")), 0, 2, 1, 2);
  lists->addWidget(returnedGrid_, 1, 0, 1, 2);
  lists->addWidget(addedGrid_, 1, 2, 1, 2);
  auto amountAt = [&](QLineEdit* box, int row, int column) {
    lists->addWidget(box, row, column);
    lists->addWidget(label(QStringLiteral("DHS")), row, column + 1);
  };
  amountAt(returnedTotal_, 2, 0);
  amountAt(addedTotal_, 2, 2);
  amountAt(difference_, 3, 0);
  amountAt(newTotal_, 3, 2);
  layout->addLayout(lists);

  if (onSale()) {
    settlement_ = std::make_unique<documents::DifferenceBlock>(
        store::MoneyDirection::In,
        documents::DifferenceNames{QStringLiteral("avance"), QStringLiteral("lib_cpt"),
                                   QStringLiteral("credit")},
        *this, *chain_, [this](bool ready) {
          valider_->setEnabled(ready);
          if (ready) valider_->setFocus();
        });
    settlement_->difference = [this] { return difference(); };
    settlement_->creditCheck = [this]() -> store::Verdict {
      const store::Refusal noCredit{kCreditTitle, kNoClientCredit};
      if (shown_->clientId.trimmed().isEmpty()) return noCredit;
      return documents::creditRefusal(difference(),
                                      store::creditLeft(ui::data().open<store::crdcln>(),
                                                        &store::crdcln::id_cln, shown_->clientId),
                                      noCredit);
    };
    auto* settlement = new QHBoxLayout;
    settlement->addWidget(label(QStringLiteral("Avance")));
    settlement->addWidget(settlement_->cashBox());
    settlement->addWidget(label(QStringLiteral("DHS")));
    settlement->addWidget(settlement_->accountList());
    settlement->addWidget(settlement_->creditButton());
    layout->addLayout(settlement);
  }

  auto* buttons = new QHBoxLayout;
  autre_ = ui::namedButton(this, "c1", QStringLiteral("Autre Facture"));
  nouvelle_ = ui::namedButton(this, "nouv", QStringLiteral("Nouvelle pièce"));
  valider_ = ui::namedButton(this, "c2", QStringLiteral("Valider"));
  annuler_ = ui::namedButton(this, "c4", QStringLiteral("Annuler"));
  for (QPushButton* b : {autre_, nouvelle_, valider_, annuler_}) buttons->addWidget(b);
  layout->addLayout(buttons);
  setClearing(autre_);
  setClearing(annuler_);

  onClick(autre_, [this] { autreFacture(); });
  onClick(annuler_, [this] { annuler(); });
  onClick(nouvelle_, [this] { nouvellePiece(); });
  onClick(add_, [this] { addToList(); });
  onClick(valider_, [this] { valider(); });
  onChoice(numbers_, [this] { numberChosen(); });
  auto quietDoubleClick = [this](QTableView* g, std::function<void(int)> step) {
    connect(g, &QTableView::doubleClicked, this, [this, step](const QModelIndex& index) {
      chain_->quietly([&] { guard([&] { step(index.row()); }); });
    });
  };
  quietDoubleClick(documentGrid_, [this](int row) { documentLineClicked(row); });
  // The two lists hear a double-click anywhere, on a row or on the empty list.
  returnedGrid_->viewport()->installEventFilter(this);
  addedGrid_->viewport()->installEventFilter(this);
  chain_->onLeave(code_, [this] { codeLeft(); });
  chain_->onLeave(price_, [this] { priceLeft(); });
  chain_->onLeave(quantity_, [this] { quantityLeft(); });
  chain_->onLeave(discount_, [this] { discountLeft(); });
}

void ReturnWindow::start() { autre_->setFocus(); }

void ReturnWindow::clearEntry() {
  for (QLineEdit* box : {code_, description_, price_, quantity_, discount_}) box->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{code_, price_, quantity_, discount_, add_})
    w->setEnabled(false);
  entry_ = Entry::None;
  part_.reset();
  sold_ = 0;
}

void ReturnWindow::annuler() {
  setEntryInProgress(false);
  chain_->quietly([this] {
    shown_.reset();
    for (QLineEdit* box :
         {date_, client_, total_, returnedTotal_, addedTotal_, difference_, newTotal_})
      box->clear();
    for (QLineEdit* box : {advance_, cheque_, chequeNumber_, debitDate_, rest_})
      if (box) box->clear();
    clearEntry();
    numbers_->clear();
    documentModel_->setRows({});
    returnedGrid_->setModel(idleModel_);
    addedGrid_->setModel(idleModel_);
    returnedModel_->setRows({});
    addedModel_->setRows({});
    for (QWidget* w : std::initializer_list<QWidget*>{numbers_, nouvelle_, valider_})
      w->setEnabled(false);
    if (settlement_) settlement_->reset();
  });
}

void ReturnWindow::autreFacture() {
  annuler();
  setEntryInProgress(true);
  const std::vector<qint64> numbers =
      onSale() ? saleNumbers(ui::data())
               : ui::data().open<store::bon>().column(&store::bon::num_bon);
  for (qint64 n : numbers) numbers_->addItem(QString::number(n));
  numbers_->setCurrentIndex(-1);
  numbers_->setEnabled(true);
  numbers_->setFocus();
}

void ReturnWindow::numberChosen() {
  bool ok = false;
  const qint64 number = numbers_->currentText().toLongLong(&ok);
  if (!ok) return;
  shown_ = onSale() ? saleToCancel(ui::data(), number) : voucherToReturn(ui::data(), number);
  if (!shown_) {
    showRefusal(store::Refusal{kInformation, kNoSuchDocument});
    return;
  }
  if (shown_->invoiced) {
    // Refused as soon as it is chosen, as its store would be: no return is entered for nothing.
    shown_.reset();
    showRefusal(store::warning(kVoucherInvoiced));
    return;
  }
  date_->setText(shown_->date.toString(QStringLiteral("dd/MM/yyyy")));
  client_->setText(shown_->clientName.trimmed());
  ui::setNumber(total_, shown_->total, 2);
  if (onSale()) {
    ui::setNumber(advance_, shown_->advance, 2);
    ui::setNumber(cheque_, shown_->cheque, 2);
    chequeNumber_->setText(shown_->chequeNumber.trimmed());
    debitDate_->setText(shown_->debitDate.toString(QStringLiteral("dd/MM/yyyy")));
    ui::setNumber(rest_, store::restOf(shown_->total, shown_->advance, shown_->cheque), 2);
    settlement_->open();
  }
  documentModel_->setRows(shown_->lines);
  numbers_->setEnabled(false);
  nouvelle_->setEnabled(true);
  returned_.clear();
  added_.clear();
  returnedGrid_->setModel(returnedModel_);
  addedGrid_->setModel(addedModel_);
  showLists();
}

// The depot the stock check of an addition reads: the sale's, or the seller's read now.
qint64 ReturnWindow::stockDepot() const {
  return onSale() ? shown_->depot : sellerDepot(ui::data());
}

void ReturnWindow::documentLineClicked(int row) {
  if (!shown_ || row < 0 || row >= documentModel_->rowCount()) return;
  const QString code = documentModel_->row(row).code;
  // The first line of that code is the one a return comes off.
  const auto line =
      std::find_if(shown_->lines.begin(), shown_->lines.end(), [&](const CancelLine& l) {
        return store::same(l.code.trimmed().toUpper(), code.trimmed().toUpper());
      });
  clearEntry();
  code_->setText(line->code.trimmed());
  quantity_->setText(QString::number(line->quantity));
  ui::setNumber(price_, line->price, 2);
  ui::setNumber(discount_, line->discount, 2);
  const auto part = documents::partByCode(ui::data().open<store::pce>(), line->code);
  description_->setText(part ? documents::lineDescription(*part) : line->name.trimmed());
  if (movedSinceSold(ui::data().open<store::stk>(), line->code, shown_->depot, line->price,
                     line->quantity)) {
    showRefusal(store::warning(kMoved));
    return;
  }
  store::pce p;
  p.cd_pce = line->code;
  p.lib_pce = part ? part->lib_pce : line->name;
  part_ = p;
  sold_ = line->quantity;
  entry_ = Entry::Return;
  quantity_->setEnabled(true);
  quantity_->setFocus();
}

void ReturnWindow::nouvellePiece() {
  clearEntry();
  code_->setEnabled(true);
  code_->setFocus();
}

void ReturnWindow::codeLeft() {
  if (code_->text().trimmed().isEmpty()) return;
  const auto part = ui::data().open<store::pce>().locate(
      store::where(&store::pce::cd_pce, store::Compare::EqualTrimmed, code_->text()));
  if (!part) {
    showRefusal(store::warning(QStringLiteral("   Code pièce introuvable      ")));
    return;
  }
  part_ = *part;
  entry_ = Entry::Addition;
  description_->setText(documents::lineDescription(*part));
  ui::setNumber(price_, proposedPrice(*part).rounded(2), 2);
  price_->setEnabled(true);
  quantity_->setEnabled(true);
  price_->setFocus();
}

void ReturnWindow::priceLeft() {
  if (entry_ != Entry::Addition) return;
  quantity_->setEnabled(valueOf(price_) > 0);
  discount_->setEnabled(false);
  add_->setEnabled(false);
}

void ReturnWindow::quantityLeft() {
  const qint64 quantity = valueOf(quantity_).toWhole();
  add_->setEnabled(false);
  if (entry_ == Entry::Return) {
    if (quantity > sold_) {
      showRefusal(store::warning(kBadQuantity));
      return;
    }
    if (quantity > 0) add_->setEnabled(true);
    return;
  }
  if (entry_ != Entry::Addition || quantity <= 0) return;
  // The part's other added rows count too, but not the one this entry would replace.
  const documents::LineCheck check{
      *part_, quantity,
      added_.quantityOnOtherLines(part_->cd_pce, valueOf(price_), valueOf(discount_)), 0, nullptr};
  if (auto refused = depotHolds(stockDepot(), check)) {
    showRefusal(*refused);
    return;
  }
  discount_->setEnabled(true);
}

void ReturnWindow::discountLeft() {
  if (entry_ == Entry::Addition && ui::numberOf(discount_->text())) add_->setEnabled(true);
}

void ReturnWindow::addToList() {
  if (entry_ == Entry::None || !part_) return;
  documents::DocumentLines& list = entry_ == Entry::Return ? returned_ : added_;
  if (auto refused = list.add(part_->cd_pce, part_->lib_pce, valueOf(quantity_).toWhole(),
                              valueOf(price_), valueOf(discount_), kMaxLineQuantity)) {
    showRefusal(*refused);
    return;
  }
  clearEntry();
  showLists();
  if (onSale()) {
    settlement_->linesChanged(true);
  } else {
    valider_->setEnabled(true);
  }
}

bool ReturnWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (auto [grid, list] :
         {std::pair{returnedGrid_, &returned_}, std::pair{addedGrid_, &added_}}) {
      if (!grid || watched != grid->viewport()) continue;
      const int row = grid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).row();
      chain_->quietly([&] { guard([&] { listClicked(*list, row); }); });
      return true;
    }
  }
  return ui::Window::eventFilter(watched, event);
}

// A sale's list asks its question even when empty (and then removes nothing); a voucher's
// empty list does nothing. Beside the rows of a list that has some, nothing happens.
void ReturnWindow::listClicked(documents::DocumentLines& list, int row) {
  if (!shown_) return;
  if (!onSale() && list.empty()) return;
  const auto rows = list.rows();
  if (!rows.empty() && (row < 0 || row >= static_cast<int>(rows.size()))) return;
  const bool yes = ui::prompts().ask(this, kRemoveTitle, kRemoveQuestion);
  if (yes && row >= 0 && row < static_cast<int>(rows.size())) {
    list.removePart(rows[static_cast<std::size_t>(row)].cd_pce);
  }
  showLists();
}

store::Decimal ReturnWindow::difference() const { return added_.total() - returned_.total(); }

void ReturnWindow::showLists() {
  returnedModel_->setRows(returned_.rows());
  addedModel_->setRows(added_.rows());
  ui::setNumber(returnedTotal_, returned_.total(), 2);
  ui::setNumber(addedTotal_, added_.total(), 2);
  ui::setNumber(difference_, difference(), 2);
  if (shown_) {
    ui::setNumber(newTotal_, shown_->total + difference(), 2);
  } else {
    newTotal_->clear();
  }
  if (settlement_) settlement_->linesChanged(false);
}

void ReturnWindow::valider() {
  if (!shown_) return;
  std::vector<ReturnedPart> returned;
  for (const auto& r : returned_.rows()) returned.push_back({r.cd_pce, r.qte});
  std::vector<AddedPart> added;
  for (const auto& a : added_.rows()) added.push_back({a.cd_pce, a.qte, a.pu, a.rem});
  ReturnOutcome outcome;
  if (onSale()) {
    SaleReturnEntry e;
    e.number = shown_->number;
    e.returned = std::move(returned);
    e.added = std::move(added);
    const documents::DifferenceSettlement settled = settlement_->settlement();
    e.settlement = settled.onCredit ? Settlement::Credit : Settlement::Cash;
    e.cash = settled.cash;
    e.cashAccount = settled.account;
    outcome = storeSaleReturn(ui::data(), e);
  } else {
    VoucherReturnEntry e;
    e.number = shown_->number;
    e.returned = std::move(returned);
    e.added = std::move(added);
    outcome = storeVoucherReturn(ui::data(), e);
  }
  if (outcome.refusal) {
    showRefusal(*outcome.refusal);
    return;
  }
  annuler();
  autre_->setFocus();
}

}  // namespace sales
