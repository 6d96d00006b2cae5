#include "purchasing/ach.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "purchasing/part_lookup.h"
#include "purchasing/payment_block.h"
#include "purchasing/purchase_store.h"
#include "reference/suppliers.h"
#include "store/error.h"
#include "store/text.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/picture_frame.h"
#include "ui/prompts.h"
#include "ui/validators.h"

namespace purchasing {

namespace {

const QString kNewPartTitle = QStringLiteral("Nouvelle Pièce");
const QString kNewPartQuestion =
    QStringLiteral("Code pièce introuvable Voulez-Vous l'ajouter à votre bases de données");
const QString kNoBarcode = QStringLiteral("   pièce introuvable      ");
const QString kIdTaken = QStringLiteral("Identifiant déja saisi");
const QString kFinished = QStringLiteral("   Facture finie     ");
const QString kRemoveQuestion = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CETTE PIECE  ?");

QString money(const store::Decimal& amount) { return amount.toLocaleString(QLocale(), 2); }
store::Decimal valueOf(const QLineEdit* box) { return ui::numberOf(box->text()).value_or(0); }

// The list entry through which a new supplier is typed.
bool isPlaceholder(const store::frn& f) {
  return store::same(f.nom_frn, reference::kPlaceholderSupplier) && f.id_frn.trimmed().isEmpty();
}

ui::GridModel<factacht>* linesModel(const QString& firstHeading, QObject* parent) {
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  return new ui::GridModel<factacht>(
      {{firstHeading, [](const factacht& l) { return QVariant(l.lib_pce.trimmed()); }},
       {QStringLiteral("QAUNTITE"), [](const factacht& l) { return QVariant(l.qte); }, right},
       {QStringLiteral("PU"), [](const factacht& l) { return QVariant(money(l.pu)); }, right},
       {QStringLiteral("Total"), [](const factacht& l) { return QVariant(money(l.tot)); }, right},
       {QStringLiteral("REF"), [](const factacht& l) { return QVariant(l.cd_pce.trimmed()); }}},
      parent);
}

}  // namespace

void renewPlaceholderSupplier(store::Database& db) {
  db.write([&] {
    auto suppliers = db.open<store::frn>();
    suppliers.deleteWhere(store::matching<store::frn>(isPlaceholder));
    store::frn placeholder;
    placeholder.nom_frn = reference::kPlaceholderSupplier;
    suppliers.append(placeholder);
  });
}

AchWindow::AchWindow(QWidget* parent)
    : ui::Window(QStringLiteral("ach"), QStringLiteral("Achat"), parent),
      lines_(QStringLiteral("factacht")) {
  chain_ = new ui::FieldChain(this);
  build();
  connectChain();
  annuler();
}

void AchWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto lineBox = [this](const char* name, int width = 0) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    if (width > 0) box->setMaxLength(width);
    return box;
  };
  auto readOnly = [&](const char* name) {
    auto* box = lineBox(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
  };
  auto list = [this](const char* name) {
    auto* l = new QComboBox(this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  auto button = [this](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
  };
  auto label = [this](const QString& text) { return new QLabel(text, this); };

  // Header.
  auto* header = new QGridLayout;
  kind_ = list("tpe");
  kind_->addItems({QStringLiteral("FACTURE"), QStringLiteral("B.L")});
  supplier_ = list("nom_frn");
  newName_ = lineBox("frn", 60);
  idLabel_ = label(QStringLiteral("Id"));
  idLabel_->setObjectName(QStringLiteral("label_id"));
  newId_ = lineBox("id", 20);
  ok_ = button("c20", QStringLiteral("Ok"));
  documentNumber_ = lineBox("numf");
  documentNumber_->setValidator(ui::quantityValidator(documentNumber_, 10));
  documentDate_ = lineBox("datef", 10);
  documentDate_->setPlaceholderText(QStringLiteral("jj/mm/aaaa"));
  depot_ = list("lib_dpt");
  photo_ = button("c10", QStringLiteral("Inerer la photo"));
  header->addWidget(kind_, 0, 0);
  header->addWidget(label(QStringLiteral("Fournisseur ........")), 0, 1);
  header->addWidget(supplier_, 0, 2);
  header->addWidget(newName_, 0, 3);
  header->addWidget(idLabel_, 0, 4);
  header->addWidget(newId_, 0, 5);
  header->addWidget(ok_, 0, 6);
  header->addWidget(label(QStringLiteral("Facture N° ........")), 1, 1);
  header->addWidget(documentNumber_, 1, 2);
  header->addWidget(label(QStringLiteral("Du ........")), 1, 3);
  header->addWidget(documentDate_, 1, 4);
  header->addWidget(label(QStringLiteral("Dépôt ........")), 2, 1);
  header->addWidget(depot_, 2, 2);
  header->addWidget(photo_, 2, 3);
  layout->addLayout(header);

  // Line entry.
  auto* entry = new QGridLayout;
  choice_ = new QButtonGroup(this);
  byReference_ = new QRadioButton(this);
  byReference_->setObjectName(QStringLiteral("choix1"));
  byBarcode_ = new QRadioButton(this);
  byBarcode_->setObjectName(QStringLiteral("choix2"));
  choice_->addButton(byReference_, 1);
  choice_->addButton(byBarcode_, 2);
  reference_ = lineBox("cd_pce", 20);
  references_ = list("liste");
  barcode_ = lineBox("bar_pce", 20);
  description_ = readOnly("lib_pce");
  hint_ = readOnly("aa");
  price_ = lineBox("pu");
  price_->setValidator(ui::moneyValidator(price_));
  quantity_ = lineBox("qte");
  quantity_->setValidator(ui::quantityValidator(quantity_, 10));
  discount_ = lineBox("rem");
  discount_->setValidator(new ui::NumberValidator(2, 2, discount_));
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
  entry->addWidget(hint_, 3, 4);
  entry->addWidget(label(QStringLiteral("Prix Unitaire ........")), 3, 1);
  entry->addWidget(price_, 3, 2);
  entry->addWidget(label(QStringLiteral("DHS")), 3, 3);
  entry->addWidget(label(QStringLiteral("Quantité ........")), 4, 1);
  entry->addWidget(quantity_, 4, 2);
  entry->addWidget(label(QStringLiteral("Remise ........")), 5, 1);
  entry->addWidget(discount_, 5, 2);
  entry->addWidget(label(QStringLiteral("%")), 5, 3);
  entry->addWidget(add_, 6, 1);
  entry->addWidget(remove_, 6, 2);
  entry->addWidget(fin_, 6, 3);
  layout->addLayout(entry);

  // New part panel.
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("panel"));
  auto* p = new QGridLayout(panel_);
  auto panelBox = [this](const char* name) {
    auto* box = new QLineEdit(panel_);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(60);
    return box;
  };
  partName_ = panelBox("pce");
  brand_ = panelBox("lib_mrq");
  series_ = panelBox("lib_tpe");
  model_ = panelBox("lib_cat");
  fuel_ = new QComboBox(panel_);
  fuel_->setObjectName(QStringLiteral("cons_pce"));
  fuel_->addItems(
      {QStringLiteral("ESSENCE"), QStringLiteral("GASOIL"), QStringLiteral("STANDARD")});
  partValider_ = new QPushButton(QStringLiteral("Valider"), panel_);
  partValider_->setObjectName(QStringLiteral("command1"));
  partValider_->setAutoDefault(false);
  p->addWidget(new QLabel(QStringLiteral("Pièce ........"), panel_), 0, 0);
  p->addWidget(partName_, 0, 1);
  p->addWidget(new QLabel(QStringLiteral("MARQUE"), panel_), 1, 0);
  p->addWidget(brand_, 1, 1);
  p->addWidget(new QLabel(QStringLiteral("SERIE"), panel_), 2, 0);
  p->addWidget(series_, 2, 1);
  p->addWidget(new QLabel(QStringLiteral("MODEL"), panel_), 3, 0);
  p->addWidget(model_, 3, 1);
  p->addWidget(new QLabel(QStringLiteral("CONSOMMATION"), panel_), 4, 0);
  p->addWidget(fuel_, 4, 1);
  p->addWidget(partValider_, 5, 1);
  layout->addWidget(panel_);

  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("grille"));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setFocusPolicy(Qt::NoFocus);
  idleModel_ = linesModel(QStringLiteral("Pièce"), this);
  linesModel_ = linesModel(QStringLiteral("PIECE"), this);
  grid_->setModel(idleModel_);
  layout->addWidget(grid_);

  auto* totals = new QHBoxLayout;
  total_ = readOnly("mont_acht");
  fees_ = lineBox("frs_acht");
  fees_->setValidator(ui::moneyValidator(fees_));
  totals->addWidget(label(QStringLiteral("Total Facture ........")));
  totals->addWidget(total_);
  totals->addWidget(label(QStringLiteral("DHS")));
  totals->addWidget(label(QStringLiteral("Frais")));
  totals->addWidget(fees_);
  totals->addWidget(label(QStringLiteral("DHS")));
  layout->addLayout(totals);

  payment_ = new PaymentBlock(
      *chain_,
      [this](bool ready) {
        if (c2_) c2_->setEnabled(ready);
      },
      this);
  layout->addWidget(payment_);

  auto* buttons = new QHBoxLayout;
  c1_ = button("c1", QStringLiteral("Autre Facture"));
  c2_ = button("c2", QStringLiteral("Valider"));
  c4_ = button("c4", QStringLiteral("Annuler"));
  buttons->addWidget(c1_);
  buttons->addWidget(c2_);
  buttons->addWidget(c4_);
  layout->addLayout(buttons);

  picture_ = new ui::PictureFrame(this);
  picture_->setObjectName(QStringLiteral("image"));
  picture_->setMinimumSize(200, 150);
  layout->addWidget(picture_);
}

void AchWindow::connectChain() {
  auto onChoice = [this](QComboBox* l, std::function<void()> step) {
    connect(l, &QComboBox::activated, this, [this, step = std::move(step)] { act(step); });
  };
  auto onClick = [this](QPushButton* b, std::function<void()> step) {
    connect(b, &QPushButton::clicked, this, [this, step = std::move(step)] { act(step); });
  };
  onClick(c1_, [this] { autreFacture(); });
  onClick(c4_, [this] { annuler(); });
  onClick(c2_, [this] { valider(); });
  onChoice(kind_, [this] { kindChosen(); });
  connect(supplier_, &QComboBox::activated, this,
          [this](int index) { act([this, index] { supplierChosen(index); }); });
  chain_->onLeave(newName_, [this] { newSupplierNameLeft(); });
  chain_->onLeave(newId_, [this] { newSupplierIdLeft(); });
  onClick(ok_, [this] { newSupplierOk(); });
  chain_->onLeave(documentNumber_, [this] { documentNumberLeft(); });
  chain_->onLeave(documentDate_, [this] { documentDateLeft(); });
  onChoice(depot_, [this] { depotChosen(); });
  onClick(photo_, [this] { choosePicture(); });
  connect(choice_, &QButtonGroup::idClicked, this,
          [this](int option) { act([this, option] { choiceMade(option); }); });
  onChoice(references_, [this] { referencePicked(); });
  chain_->onLeave(reference_, [this] { referenceLeft(); });
  chain_->onLeave(barcode_, [this] { barcodeLeft(); });
  chain_->onLeave(partName_, [this] { newPartNameLeft(); });
  onChoice(fuel_, [this] { partValider_->setEnabled(true); });
  onClick(partValider_, [this] { newPartValider(); });
  chain_->onLeave(price_, [this] { priceLeft(); });
  chain_->onLeave(quantity_, [this] { quantityLeft(); });
  chain_->onLeave(discount_, [this] { discountLeft(); });
  onClick(add_, [this] { addLine(); });
  onClick(remove_, [this] { removePart(); });
  onClick(fin_, [this] { finish(); });
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    act([this, index] { lineDoubleClicked(index.row()); });
  });
  chain_->onLeave(fees_, [this] { feesLeft(); });
}

void AchWindow::act(const std::function<void()>& work) {
  chain_->quietly([&] { guard(work); });
}

void AchWindow::warn(const QString& text) { ui::prompts().tell(this, kWarning, text); }

void AchWindow::start() {
  act([this] {
    for (const char* table :
         {"frn", "dpt", "pce", "acht", "detacht", "stk", "reg", "cpt", "chfrn", "crdfrn", "esp"}) {
      if (!ui::data().exists(QString::fromLatin1(table))) {
        throw store::StoreError(QStringLiteral("La table « %1 » est introuvable.").arg(table));
      }
    }
    c1_->setFocus();
  });
}

void AchWindow::annuler() {
  chain_->quietly([this] {
    kind_->setCurrentIndex(-1);
    supplier_->clear();
    depot_->clear();
    references_->clear();
    for (QLineEdit* box :
         {newName_, newId_, documentNumber_, documentDate_, reference_, barcode_, description_,
          hint_, price_, quantity_, discount_, total_, fees_, partName_, brand_, series_, model_}) {
      box->clear();
    }
    fuel_->setCurrentIndex(-1);
    choice_->setExclusive(false);
    byReference_->setChecked(false);
    byBarcode_->setChecked(false);
    choice_->setExclusive(true);
    picture_->clear();
    picturePath_.clear();
    deliveryNote_ = false;
    chosenSupplier_.reset();
    part_.reset();
    selectedCode_.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{
             kind_,         supplier_, newName_,     newId_,       ok_,        documentNumber_,
             documentDate_, depot_,    photo_,       byReference_, byBarcode_, reference_,
             references_,   barcode_,  price_,       quantity_,    discount_,  add_,
             remove_,       fin_,      fees_,        partName_,    brand_,     series_,
             model_,        fuel_,     partValider_, c2_}) {
      w->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{newName_, newId_, idLabel_, ok_, remove_}) {
      w->hide();
    }
    supplier_->show();
    grid_->show();
    grid_->setModel(idleModel_);
    payment_->reset();
    c1_->setEnabled(true);
    c4_->setEnabled(true);
  });
}

void AchWindow::fillSuppliers() {
  suppliers_ = ui::data().open<store::frn>().select();
  supplier_->clear();
  for (const auto& s : suppliers_) supplier_->addItem(s.nom_frn);
  supplier_->setCurrentIndex(-1);
}

void AchWindow::autreFacture() {
  annuler();
  kind_->setEnabled(true);
  kind_->setFocus();
  renewPlaceholderSupplier(ui::data());
  fillSuppliers();
  ui::data().open<store::dpt>().forEach({}, [&](qint64, const store::dpt& d) {
    depot_->addItem(d.lib_dpt);
    return true;
  });
  depot_->setCurrentIndex(-1);
  QStringList codes;
  ui::data().open<store::pce>().forEach({}, [&](qint64, const store::pce& p) {
    codes << p.cd_pce;
    return true;
  });
  references_->addItems(codes);
  references_->setCurrentIndex(-1);
}

void AchWindow::kindChosen() {
  if (kind_->currentIndex() < 0) return;
  deliveryNote_ = kind_->currentText() == QStringLiteral("B.L");
  supplier_->setEnabled(true);
  supplier_->setFocus();
}

void AchWindow::supplierChosen(int index) {
  if (index < 0 || index >= static_cast<int>(suppliers_.size())) return;
  const store::frn& row = suppliers_[static_cast<std::size_t>(index)];
  if (isPlaceholder(row)) {
    chosenSupplier_.reset();
    supplier_->hide();
    newName_->clear();
    newId_->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{newName_, newId_, idLabel_, ok_}) w->show();
    newId_->setEnabled(false);
    ok_->setEnabled(false);
    newName_->setEnabled(true);
    newName_->setFocus();
    for (QWidget* w : std::initializer_list<QWidget*>{depot_, documentNumber_, documentDate_}) {
      w->setEnabled(false);
    }
    return;
  }
  chosenSupplier_ = row;
  documentNumber_->setEnabled(true);
  documentNumber_->setFocus();
}

void AchWindow::newSupplierNameLeft() {
  if (!newName_->text().trimmed().isEmpty()) newId_->setEnabled(true);
}

void AchWindow::newSupplierIdLeft() {
  ok_->setEnabled(false);
  if (newId_->text().trimmed().isEmpty() || newName_->text().trimmed().isEmpty()) return;
  if (reference::supplierIdTaken(ui::data(), newId_->text())) {
    warn(kIdTaken);
    return;
  }
  ok_->setEnabled(true);
}

void AchWindow::newSupplierOk() {
  store::frn row;
  row.id_frn = newId_->text();
  row.nom_frn = newName_->text();
  if (auto refused = reference::storeSupplier(ui::data(), row)) {
    ui::prompts().tell(this, refused->title, refused->text);
    return;
  }
  fillSuppliers();
  for (QWidget* w : std::initializer_list<QWidget*>{newName_, newId_, idLabel_, ok_}) w->hide();
  newName_->clear();
  newId_->clear();
  supplier_->show();
  supplier_->setEnabled(true);
  supplier_->setFocus();
}

void AchWindow::documentNumberLeft() {
  if (valueOf(documentNumber_) != 0) documentDate_->setEnabled(true);
}

void AchWindow::documentDateLeft() {
  if (store::parseDateText(documentDate_->text().trimmed())) depot_->setEnabled(true);
}

void AchWindow::depotChosen() {
  if (depot_->currentIndex() < 0 || !chosenSupplier_) return;
  for (QWidget* w : std::initializer_list<QWidget*>{byReference_, byBarcode_, photo_})
    w->setEnabled(true);
  for (QWidget* w :
       std::initializer_list<QWidget*>{depot_, supplier_, kind_, documentNumber_, documentDate_}) {
    w->setEnabled(false);
  }
  lines_.clear();
  grid_->setModel(linesModel_);
  showLines();
}

void AchWindow::choosePicture() {
  const QString path = ui::prompts().choosePicture(this, QStringLiteral("Inerer la photo"));
  if (path.isEmpty() || !picture_->setPicture(path)) {
    picture_->clear();
    picturePath_.clear();
    return;
  }
  picturePath_ = path;
}

void AchWindow::choiceMade(int option) {
  reference_->clear();
  barcode_->clear();
  const bool byReference = option == 1;
  reference_->setEnabled(byReference);
  references_->setEnabled(byReference);
  barcode_->setEnabled(!byReference);
  (byReference ? reference_ : barcode_)->setFocus();
}

void AchWindow::referencePicked() {
  const auto found = ui::data()
                         .open<store::pce>()
                         .locate(store::where(&store::pce::cd_pce, store::Compare::EqualTrimmed,
                                              references_->currentText()));
  if (!found) return;
  reference_->setText(found->cd_pce);
  reference_->setFocus();
}

void AchWindow::referenceLeft() {
  if (reference_->text().trimmed().isEmpty()) return;
  if (const auto part =
          partByCode(ui::data().open<store::pce>(), reference_->text())) {
    takePart(*part, true);
    return;
  }
  if (!ui::prompts().ask(this, kNewPartTitle, kNewPartQuestion)) return;
  grid_->hide();
  partName_->setEnabled(true);
  partName_->setFocus();
}

void AchWindow::barcodeLeft() {
  if (barcode_->text().trimmed().isEmpty()) return;
  const auto part =
      partByBarcode(ui::data().open<store::pce>(), barcode_->text());
  if (!part) {
    warn(kNoBarcode);
    return;
  }
  const QString typed = barcode_->text();
  takePart(*part, true);
  barcode_->setText(typed);
}

void AchWindow::takePart(const store::pce& part, bool withHint) {
  part_ = part;
  reference_->setText(part.cd_pce);
  description_->setText(partDescription(part));
  barcode_->setText(part.bar_pce.trimmed());
  hint_->clear();
  if (withHint && chosenSupplier_) {
    auto& db = ui::data();
    hint_->setText(money(lastPurchasePrice(db.open<store::acht>(),
                                           db.open<store::detacht>(),
                                           part.cd_pce, chosenSupplier_->id_frn)));
  }
  price_->setEnabled(true);
  price_->setFocus();
}

void AchWindow::newPartNameLeft() {
  if (partName_->text().trimmed().isEmpty()) return;
  for (QWidget* w : std::initializer_list<QWidget*>{brand_, series_, model_, fuel_})
    w->setEnabled(true);
}

void AchWindow::newPartValider() {
  if (fuel_->currentIndex() < 0) return;
  const NewPart part{reference_->text(), partName_->text(), brand_->text(),
                     series_->text(),    model_->text(),    fuel_->currentText()};
  if (auto refused = addPartOnTheSpot(ui::data(), part)) {
    showRefusal(*refused);
    return;
  }
  for (QLineEdit* box : {partName_, brand_, series_, model_}) box->clear();
  fuel_->setCurrentIndex(-1);
  for (QWidget* w :
       std::initializer_list<QWidget*>{partName_, brand_, series_, model_, fuel_, partValider_}) {
    w->setEnabled(false);
  }
  grid_->show();
  const auto stored = partByCode(ui::data().open<store::pce>(), part.code);
  if (!stored) return;
  references_->addItem(stored->cd_pce);
  references_->setCurrentIndex(-1);
  takePart(*stored, false);
}

void AchWindow::priceLeft() {
  if (valueOf(price_) > 0) quantity_->setEnabled(true);
}

void AchWindow::quantityLeft() {
  if (valueOf(quantity_) > 0) discount_->setEnabled(true);
}

void AchWindow::discountLeft() {
  if (ui::numberOf(discount_->text())) add_->setEnabled(true);
}

void AchWindow::showLines() { linesModel_->setRows(lines_.rows()); }

void AchWindow::showTotal(const store::Decimal& total) { total_->setText(money(total)); }

void AchWindow::clearLineEntry() {
  for (QLineEdit* box : {reference_, barcode_, description_, price_, quantity_, discount_, hint_}) {
    box->clear();
  }
  references_->setCurrentIndex(-1);
  choice_->setExclusive(false);
  byReference_->setChecked(false);
  byBarcode_->setChecked(false);
  choice_->setExclusive(true);
  for (QWidget* w : std::initializer_list<QWidget*>{reference_, references_, barcode_, price_,
                                                    quantity_, discount_, add_}) {
    w->setEnabled(false);
  }
  part_.reset();
}

void AchWindow::addLine() {
  if (!part_) return;
  const auto quantity = ui::numberOf(quantity_->text());
  if (!quantity || quantity->toWhole() <= 0) return;
  if (auto refused = lines_.add(part_->cd_pce, part_->lib_pce, quantity->toWhole(), valueOf(price_),
                                valueOf(discount_), kMaxLineQuantity)) {
    showRefusal(*refused);
    return;
  }
  showLines();
  clearLineEntry();
  fin_->setEnabled(true);
  showTotal(lines_.total());
  payment_->withdraw();
}

void AchWindow::lineDoubleClicked(int row) {
  if (!fin_->isEnabled()) {
    warn(kFinished);
    return;
  }
  if (row < 0 || row >= linesModel_->rowCount()) return;
  const factacht line = linesModel_->row(row);
  add_->setEnabled(false);
  remove_->show();
  remove_->setEnabled(true);
  selectedCode_ = line.cd_pce;
  reference_->setText(line.cd_pce);
  quantity_->setText(QString::number(line.qte));
  price_->setText(money(line.pu));
  discount_->setText(money(line.rem));
  const auto part = partByCode(ui::data().open<store::pce>(), line.cd_pce);
  description_->setText(part ? lineDescription(*part) : line.lib_pce.trimmed());
  reference_->setEnabled(false);
}

void AchWindow::removePart() {
  if (ui::prompts().ask(this, QStringLiteral("Supprission"), kRemoveQuestion)) {
    lines_.removePart(selectedCode_);
    payment_->withdraw();
  }
  selectedCode_.clear();
  showLines();
  clearLineEntry();
  remove_->hide();
  showTotal(lines_.total());
  if (lines_.empty()) fin_->setEnabled(false);
}

void AchWindow::finish() {
  for (QLineEdit* box : {reference_, description_, price_, quantity_, discount_, barcode_})
    box->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{reference_, references_, price_, quantity_,
                                                    discount_, barcode_, add_, fin_}) {
    w->setEnabled(false);
  }
  part_.reset();
  remove_->hide();
  fees_->setEnabled(true);
  fees_->setFocus();
}

void AchWindow::feesLeft() {
  // Always from the lines: leaving the box again never adds the fees twice.
  const store::Decimal total = lines_.total() + valueOf(fees_);
  showTotal(total);
  payment_->begin(total);
  payment_->firstBox()->setFocus();
}

void AchWindow::valider() {
  PurchaseEntry e;
  e.deliveryNote = deliveryNote_;
  if (chosenSupplier_) {
    e.supplierId = chosenSupplier_->id_frn;
    e.supplierName = chosenSupplier_->nom_frn;
  }
  e.depotName = depot_->currentText();
  e.documentNumber = valueOf(documentNumber_).toWhole();
  e.documentDate = store::parseDateText(documentDate_->text().trimmed()).value_or(QDate());
  e.picture = picturePath_;
  for (const auto& l : lines_.rows()) e.lines.push_back({l.cd_pce, l.qte, l.pu, l.rem});
  e.fees = valueOf(fees_);
  e.payment = payment_->payment();
  const PurchaseOutcome outcome = storePurchase(ui::data(), e);
  if (outcome.refusal) {
    ui::prompts().tell(this, outcome.refusal->title, outcome.refusal->text);
    return;
  }
  annuler();
}

}  // namespace purchasing
