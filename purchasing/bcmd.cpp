#include "purchasing/bcmd.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "purchasing/part_lookup.h"
#include "purchasing/purchase_grid.h"
#include "purchasing/purchase_orders.h"
#include "purchasing/purchase_prints.h"
#include "purchasing/purchase_store.h"
#include "store/lookups.h"
#include "store/text.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"
#include "ui/validators.h"

namespace purchasing {

namespace {

const QString kCodeNotFound = QStringLiteral("   Code pièce introuvable      ");
const QString kFinished = QStringLiteral("   Facture finie     ");
const QString kRemoveQuestion = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CETTE PIECE  ?");
const QString kRemoveTitle = QStringLiteral("Supprission");

store::Decimal valueOf(const QLineEdit* box) { return ui::numberOf(box->text()).value_or(0); }

ui::GridModel<store::bcmd>* orderLinesModel(QObject* parent) {
  using Line = store::bcmd;
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  return new ui::GridModel<Line>(
      {{QStringLiteral("PIECE"), [](const Line& l) { return QVariant(l.lib_pce.trimmed()); }},
       {QStringLiteral("Quantité"), [](const Line& l) { return QVariant(l.qte); }, right},
       {QStringLiteral("PU"), [](const Line& l) { return QVariant(shownAmount(l.pu)); }, right},
       {QStringLiteral("Total"), [](const Line& l) { return QVariant(shownAmount(l.tot)); }, right},
       {QStringLiteral("REF"), [](const Line& l) { return QVariant(l.cd_pce.trimmed()); }}},
      parent);
}

}  // namespace

BcmdWindow::BcmdWindow(QWidget* parent)
    : ui::Window(QStringLiteral("bcmd"), QStringLiteral("Bon de commande"), parent) {
  chain_ = new ui::FieldChain(this);
  build();
}

void BcmdWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto button = [this](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  auto box = [this](const char* name) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  auto list = [this](const char* name) {
    auto* l = new QComboBox(this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  auto label = [this](const QString& text) { return new QLabel(text, this); };

  auto* top = new QHBoxLayout;
  autre_ = button("c1", QStringLiteral("Autre Bon de commande"));
  annuler_ = button("c4", QStringLiteral("Annuler"));
  orders_ = list("rech");
  top->addWidget(autre_);
  top->addWidget(annuler_);
  top->addStretch(1);
  top->addWidget(label(QStringLiteral("Rechercher")));
  top->addWidget(orders_);
  layout->addLayout(top);

  auto* entry = new QGridLayout;
  number_ = shownNumberBox(this, QStringLiteral("num_bcmd"));
  supplier_ = list("nom_frn");
  reference_ = box("cd_pce");
  reference_->setMaxLength(20);
  codes_ = list("liste");
  description_ = shownNumberBox(this, QStringLiteral("lib_pce"));
  description_->setAlignment(Qt::AlignLeft);
  hint_ = shownNumberBox(this, QStringLiteral("aa"));
  price_ = box("pu");
  price_->setValidator(ui::moneyValidator(price_));
  price_->setAlignment(Qt::AlignRight);
  quantity_ = box("qte");
  quantity_->setValidator(ui::quantityValidator(quantity_, 10));
  quantity_->setAlignment(Qt::AlignRight);
  add_ = button("ajout", QStringLiteral(">>"));
  entry->addWidget(label(QStringLiteral("Bon de commande N°..................................")), 0, 0);
  entry->addWidget(number_, 0, 1);
  entry->addWidget(label(QStringLiteral("Fournisseur..................................")), 1, 0);
  entry->addWidget(supplier_, 1, 1);
  entry->addWidget(label(QStringLiteral("Référance..................................")), 2, 0);
  entry->addWidget(reference_, 2, 1);
  entry->addWidget(label(QStringLiteral("{")), 2, 2);
  entry->addWidget(codes_, 2, 3);
  entry->addWidget(label(QStringLiteral("Pièce..................................")), 3, 0);
  entry->addWidget(description_, 3, 1, 1, 3);
  entry->addWidget(label(QStringLiteral("Prix Unitaire..................................")), 4, 0);
  entry->addWidget(price_, 4, 1);
  entry->addWidget(label(QStringLiteral("DHS")), 4, 2);
  entry->addWidget(hint_, 4, 3);
  entry->addWidget(label(QStringLiteral("Quantité..................................")), 5, 0);
  entry->addWidget(quantity_, 5, 1);
  entry->addWidget(add_, 5, 3);
  layout->addLayout(entry);

  lines_ = orderLinesModel(this);
  grid_ = readOnlyGrid(this, QStringLiteral("grille"), lines_);
  layout->addWidget(grid_, 1);

  auto* bottom = new QHBoxLayout;
  remove_ = button("supp", QStringLiteral("X"));
  total_ = shownNumberBox(this, QStringLiteral("mont_bcmd"));
  print_ = button("imprimer", QStringLiteral("IMPRIMER BON DE COMMANDE"));
  deleteOrder_ = button("suppbon", QStringLiteral("Supp. Bon"));
  bottom->addWidget(remove_);
  bottom->addWidget(label(QStringLiteral("Total Bon de commande..................................")));
  bottom->addWidget(total_);
  bottom->addWidget(label(QStringLiteral("DHS")));
  bottom->addStretch(1);
  bottom->addWidget(print_);
  bottom->addWidget(deleteOrder_);
  layout->addLayout(bottom);

  auto onClick = [this](QPushButton* b, void (BcmdWindow::*step)()) {
    connect(b, &QPushButton::clicked, this, [this, step] { run([this, step] { (this->*step)(); }); });
  };
  auto onChoice = [this](QComboBox* l, void (BcmdWindow::*step)()) {
    connect(l, &QComboBox::activated, this, [this, step] { run([this, step] { (this->*step)(); }); });
  };
  onClick(autre_, &BcmdWindow::autreBon);
  onClick(annuler_, &BcmdWindow::annuler);
  onClick(add_, &BcmdWindow::addLine);
  onClick(remove_, &BcmdWindow::removePart);
  onClick(print_, &BcmdWindow::print);
  onClick(deleteOrder_, &BcmdWindow::deleteOrder);
  onChoice(orders_, &BcmdWindow::orderChosen);
  onChoice(supplier_, &BcmdWindow::supplierLeft);
  onChoice(codes_, &BcmdWindow::codePicked);
  chain_->onLeave(supplier_, [this] { run([this] { supplierLeft(); }); });
  chain_->onLeave(reference_, [this] { run([this] { referenceLeft(); }); });
  chain_->onLeave(price_, [this] { run([this] { priceLeft(); }); });
  chain_->onLeave(quantity_, [this] { run([this] { quantityLeft(); }); });
  connect(grid_, &QTableView::doubleClicked, this,
          [this](const QModelIndex& index) { run([this, index] { lineChosen(index.row()); }); });
}

void BcmdWindow::run(const std::function<void()>& work) {
  chain_->quietly([&] { guard(work); });
}

void BcmdWindow::start() {
  run([this] {
    fillSupplierNames(supplier_);
    ui::data().open<store::pce>().forEach({}, [&](qint64, const store::pce& p) {
      codes_->addItem(p.cd_pce);
      return true;
    });
    annuler();
    autre_->setFocus();
  });
}

qint64 BcmdWindow::number() const { return valueOf(number_).toWhole(); }

void BcmdWindow::fillOrders() {
  orders_->clear();
  for (qint64 n : orderNumbers(ui::data())) orders_->addItem(store::wholeNumberText(n));
  orders_->setCurrentIndex(-1);
}

void BcmdWindow::annuler() {
  fillOrders();
  clearLineEntry();
  supplier_->setCurrentIndex(-1);
  codes_->setCurrentIndex(-1);
  for (QLineEdit* b : {number_, total_}) b->setText(QStringLiteral("0"));
  for (QWidget* w : std::initializer_list<QWidget*>{reference_, codes_, supplier_, print_}) {
    w->setEnabled(false);
  }
  lines_->clear();
  stored_ = false;
  supplierName_.clear();
}

void BcmdWindow::clearLineEntry() {
  for (QLineEdit* b : {reference_, description_}) b->clear();
  for (QLineEdit* b : {price_, quantity_, hint_}) b->setText(QStringLiteral("0"));
  for (QWidget* w : std::initializer_list<QWidget*>{price_, quantity_, add_}) w->setEnabled(false);
  remove_->hide();
  part_.reset();
}

void BcmdWindow::autreBon() {
  annuler();
  number_->setText(store::wholeNumberText(proposedOrderNumber(ui::data())));
  supplier_->setEnabled(true);
  supplier_->setFocus();
}

void BcmdWindow::supplierLeft() {
  if (!supplier_->isEnabled() || supplier_->currentText().trimmed().isEmpty()) return;
  supplierName_ = supplier_->currentText();
  supplier_->setEnabled(false);
  reference_->setEnabled(true);
  codes_->setEnabled(true);
  reference_->setFocus();
}

void BcmdWindow::codePicked() {
  if (codes_->currentIndex() < 0) return;
  reference_->setText(codes_->currentText().trimmed());
  reference_->setFocus();
}

void BcmdWindow::referenceLeft() {
  if (!reference_->isEnabled() || reference_->text().trimmed().isEmpty()) return;
  auto& db = ui::data();
  const auto part = partByCode(db.open<store::pce>(), reference_->text());
  if (!part) {
    showRefusal(store::warning(kCodeNotFound));
    return;
  }
  part_ = part;
  description_->setText(lineDescription(*part));
  const QString supplierId = store::idByName(db.open<store::frn>(),
                                             &store::frn::nom_frn, &store::frn::id_frn,
                                             supplierName_);
  hint_->setText(shownAmount(lastPurchasePrice(db.open<store::acht>(),
                                               db.open<store::detacht>(),
                                               part->cd_pce, supplierId,
                                               CancelledPurchases::Count)));
  price_->setEnabled(true);
  price_->setFocus();
}

void BcmdWindow::priceLeft() {
  if (valueOf(price_) <= 0) return;
  quantity_->setEnabled(true);
  if (chain_->onward()) quantity_->setFocus();
}

void BcmdWindow::quantityLeft() {
  if (valueOf(quantity_) <= 0) return;
  add_->setEnabled(true);
  if (chain_->onward()) add_->setFocus();
}

void BcmdWindow::addLine() {
  if (!part_ || number() == 0) return;
  OrderLineEntry entry;
  entry.order = number();
  entry.stored = stored_;
  entry.supplierName = supplierName_;
  entry.code = part_->cd_pce;
  entry.name = part_->lib_pce;
  entry.price = valueOf(price_);
  entry.quantity = valueOf(quantity_).toWhole();
  const OrderLineOutcome outcome = addOrderLine(ui::data(), entry);
  if (outcome.refusal) {
    showRefusal(*outcome.refusal);
    price_->setFocus();
    return;
  }
  stored_ = true;
  number_->setText(store::wholeNumberText(outcome.order));
  fillOrders();
  showOrder();
  clearLineEntry();
  reference_->setEnabled(true);
  reference_->setFocus();
}

void BcmdWindow::showOrder() {
  const auto rows = orderLines(ui::data(), number());
  lines_->setRows(rows);
  total_->setText(shownAmount(orderTotal(rows)));
  print_->setEnabled(!rows.empty());
}

void BcmdWindow::lineChosen(int row) {
  if (!print_->isEnabled()) {
    showRefusal(store::warning(kFinished));
    return;
  }
  if (row < 0 || row >= lines_->rowCount()) return;
  const store::bcmd line = lines_->row(row);
  add_->setEnabled(false);
  remove_->show();
  reference_->setText(line.cd_pce.trimmed());
  quantity_->setText(store::wholeNumberText(line.qte));
  price_->setText(shownAmount(line.pu));
  const QString code = line.cd_pce.trimmed();
  part_ = ui::data().open<store::pce>().locate(
      store::matching<store::pce>([&](const store::pce& p) { return p.cd_pce.trimmed() == code; }));
  description_->setText(part_ ? lineDescription(*part_) : line.lib_pce.trimmed());
  reference_->setEnabled(false);
}

void BcmdWindow::removePart() {
  if (ui::prompts().ask(this, kRemoveTitle, kRemoveQuestion)) {
    removeOrderPart(ui::data(), number(), reference_->text());
  }
  showOrder();
  clearLineEntry();
  reference_->setEnabled(true);
  reference_->setFocus();
}

void BcmdWindow::orderChosen() {
  if (orders_->currentIndex() < 0) return;
  const qint64 n = orders_->currentText().toLongLong();
  lines_->clear();
  clearLineEntry();
  const auto header = orderHeader(ui::data(), n);
  if (!header) {
    fillOrders();  // deleted meanwhile on another workstation
    return;
  }
  supplierName_ = header->nom_frn;
  supplier_->setCurrentIndex(supplier_->findText(store::trimmedRight(header->nom_frn).toString()));
  number_->setText(store::wholeNumberText(n));
  stored_ = true;
  showOrder();
  reference_->setEnabled(n != 0);
  if (n != 0) reference_->setFocus();
}

void BcmdWindow::print() {
  const qint64 n = number();
  const auto rows = orderLines(ui::data(), n);
  const store::nbcmd header =
      orderHeader(ui::data(), n).value_or(store::nbcmd{n, QDate(), supplierName_, {}});
  deliver(purchaseOrder(header, rows), this);
}

void BcmdWindow::deleteOrder() {
  const qint64 n = number();
  if (n == 0) {
    ui::prompts().tell(this, kAttention, kNothingToDelete);
  } else if (!orderHeader(ui::data(), n)) {
    ui::prompts().tell(this, kAttention, kOrderNotStored);
  } else if (ui::prompts().ask(this, kRemoveTitle, kRemoveQuestion)) {
    purchasing::deleteOrder(ui::data(), n);
  }
  annuler();
  autre_->setFocus();
}

}  // namespace purchasing
