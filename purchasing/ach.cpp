/*
 * Runs the purchase entry window, from the kind of document to the stored purchase. The header
 * opens step by step: kind, supplier, number, date, depot; the depot step then locks the header
 * and opens the lines and payment, held by a DocumentFrame. Two detours leave that path: the
 * placeholder entry of the supplier list leads to typing a new supplier, and an unknown part code
 * leads to the new-part panel. annuler() brings the window back to idle: the constructor, the
 * start of a new entry and a stored purchase all go through it. valider() gathers the boxes and
 * the kept choices for storePurchase().
 */
#include "purchasing/ach.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/document_frame.h"
#include "purchasing/purchase_part_lookup.h"
#include "purchasing/purchase_store.h"
#include "reference/suppliers.h"
#include "store/error.h"
#include "store/placeholder_supplier.h"
#include "store/text.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/date_box.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/list_box.h"
#include "ui/picture_frame.h"
#include "ui/prompts.h"
#include "ui/validators.h"

namespace purchasing {

namespace {

const QString kNewPartTitle = QStringLiteral("Nouvelle Pièce");
const QString kNewPartQuestion =
    QStringLiteral("Code pièce introuvable Voulez-Vous l'ajouter à votre bases de données");
const QString kIdTaken = QStringLiteral("Identifiant déja saisi");

// An empty box or one that holds no number counts as 0, which documentNumberLeft() takes as no
// number entered.
store::Decimal valueOf(const QLineEdit* box) { return ui::numberOf(box->text()).value_or(0); }

// The list entry through which a new supplier is typed.

}  // namespace

// Deletes all the placeholder rows before appending a fresh one, inside one write, so exactly one
// is left whatever was there: from none or from three, the table ends with one. Only its name is
// set.
void renewPlaceholderSupplier(store::Database& db) {
  db.write([&] {
    auto suppliers = db.open<store::frn>();
    suppliers.deleteWhere(store::matching<store::frn>(
        [](const store::frn& f) { return store::isPlaceholderSupplier(f); }));
    store::frn placeholder;
    placeholder.nom_frn = store::kPlaceholderSupplier;
    suppliers.append(placeholder);
  });
}

AchWindow::AchWindow(QWidget* parent)
    : ui::Window(QStringLiteral("ach"), QStringLiteral("Achat"), parent) {
  // The order matters: build() hands the chain to the document frame, connectChain() needs the
  // widgets build() creates, and annuler() touches nearly all of them.
  chain_ = new ui::FieldChain(this);
  setEntryChain(chain_);
  build();
  connectChain();
  annuler();
}

void AchWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto lineBox = [this](const char* name, int width = 0) { return ui::textBox(this, name, width); };
  auto list = [this](const char* name) { return ui::listBox(this, name); };
  auto button = [this](const char* name, const QString& caption) {
    return ui::namedButton(this, name, caption);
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
  ui::makeFieldBox<store::acht>(documentNumber_, "numf");
  documentDate_ = lineBox("datef");
  ui::makeDateBox(documentDate_);
  depot_ = list("lib_dpt");
  photo_ = button("c10", QStringLiteral("Inerer la photo"));
  // The new supplier's name takes the place of the supplier list, which it hides.
  header->addWidget(kind_, 0, 0);
  header->addWidget(label(QStringLiteral("Fournisseur ........")), 0, 1);
  header->addWidget(supplier_, 0, 2);
  header->addWidget(newName_, 0, 2);
  header->addWidget(idLabel_, 0, 3);
  header->addWidget(newId_, 0, 4);
  header->addWidget(ok_, 0, 5);
  header->addWidget(label(QStringLiteral("Facture N° ........")), 1, 1);
  header->addWidget(documentNumber_, 1, 2);
  header->addWidget(label(QStringLiteral("Du ........")), 1, 3);
  header->addWidget(documentDate_, 1, 4);
  header->addWidget(label(QStringLiteral("Dépôt ........")), 2, 1);
  header->addWidget(depot_, 2, 2);
  header->addWidget(photo_, 2, 3, 1, 2);
  header->setColumnStretch(6, 1);
  layout->addLayout(header);

  // Lines, fees and payment.
  documents::DocumentSetup setup;
  setup.lines.table = QStringLiteral("factacht");
  setup.lines.merge = documents::LineMerge::AddToSamePriceAndDiscount;
  setup.lines.price = documents::PriceSource::Typed;
  // Runs when a line needs a price, not when the window is built, so it sees the supplier chosen
  // by then. With none chosen there is no hint; otherwise it looks up the last purchase price of
  // this part from this supplier.
  setup.lines.hint = [this](const store::pce& part) -> std::optional<store::Decimal> {
    if (!chosenSupplier_) return std::nullopt;
    auto& db = ui::data();
    return lastPurchasePrice(db.open<store::acht>(), db.open<store::detacht>(), part.cd_pce,
                             chosenSupplier_->id_frn);
  };
  setup.lines.unknownCode = [this](const QString& code) { unknownCode(code); };
  setup.lines.maxQuantity = kMaxLineQuantity;
  setup.lines.texts.quantityHeading = QStringLiteral("QAUNTITE");
  setup.direction = store::MoneyDirection::Out;
  setup.totalBox = QStringLiteral("mont_acht");
  setup.feesBox = QStringLiteral("frs_acht");
  setup.payment = documents::PaymentNames::purchase();
  // The setup is moved into the frame and must not be used after this. The callback tests valider_
  // because that button is only created further down, once the frame exists.
  document_ = new documents::DocumentFrame(
      std::move(setup), *chain_,
      [this](bool ready) {
        if (valider_) valider_->setEnabled(ready);
      },
      this);
  layout->addWidget(document_);

  // New part panel.
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("panel"));
  auto* p = new QGridLayout(panel_);
  auto panelBox = [this](const char* name) { return ui::textBox(panel_, name, 60); };
  partName_ = panelBox("pce");
  brand_ = panelBox("lib_mrq");
  series_ = panelBox("lib_tpe");
  model_ = panelBox("lib_cat");
  fuel_ = new ui::ListBox(panel_);
  fuel_->setObjectName(QStringLiteral("cons_pce"));
  fuel_->addItems(
      {QStringLiteral("ESSENCE"), QStringLiteral("GASOIL"), QStringLiteral("STANDARD")});
  partValider_ = new QPushButton(QStringLiteral("Valider"), panel_);
  partValider_->setObjectName(QStringLiteral("command1"));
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
  // In the place of the lines' grid, which gives way to it while a part is added.
  document_->underLines()->addWidget(panel_);

  auto* buttons = new QHBoxLayout;
  c1_ = button("c1", QStringLiteral("Autre Facture"));
  valider_ = button("c2", QStringLiteral("Valider"));
  c4_ = button("c4", QStringLiteral("Annuler"));
  buttons->addWidget(c1_);
  buttons->addWidget(valider_);
  buttons->addWidget(c4_);
  document_->side()->addLayout(buttons);

  picture_ = new ui::PictureFrame(this);
  picture_->setObjectName(QStringLiteral("image"));
  picture_->setMinimumSize(200, 120);
  document_->side()->addWidget(picture_, 1);
}

void AchWindow::connectChain() {
  // Wraps the handler of a list so that it runs through runStep(), as start() does. The step is
  // moved into the stored handler, since it has to outlive this function.
  auto onChoice = [this](QComboBox* l, std::function<void()> step) {
    chain_->onChoice(l, [this, step = std::move(step)] { runStep(step); });
  };
  onClick(c1_, [this] { autreFacture(); });
  onClick(c4_, [this] { annuler(); });
  setClearing(c1_);
  setClearing(c4_);
  onClick(valider_, [this] { valider(); });
  onChoice(kind_, [this] { kindChosen(); });
  // The index is read at the moment of the choice, and supplierChosen() uses it as a position in
  // suppliers_.
  onChoice(supplier_, [this] { supplierChosen(supplier_->currentIndex()); });
  chain_->onLeave(newName_, [this] { newSupplierNameLeft(); });
  chain_->onLeave(newId_, [this] { newSupplierIdLeft(); });
  onClick(ok_, [this] { newSupplierOk(); });
  chain_->onLeave(documentNumber_, [this] { documentNumberLeft(); });
  chain_->onLeave(documentDate_, [this] { documentDateLeft(); });
  onChoice(depot_, [this] { depotChosen(); });
  onClick(photo_, [this] { choosePicture(); });
  chain_->onLeave(partName_, [this] { newPartNameLeft(); });
  onChoice(fuel_, [this] { partValider_->setEnabled(true); });
  onClick(partValider_, [this] { newPartValider(); });
}

void AchWindow::warn(const QString& text) { showRefusal(store::warning(text)); }

// Checks that the tables exist before anything is entered. The first one absent stops the loop
// with an error naming it, so the focus reaches "Autre Facture" only when all are there.
void AchWindow::start() {
  runStep([this] {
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
  setEntryInProgress(false);
  // The whole reset runs inside quietly(), because it empties boxes and lists that have handlers
  // on the chain.
  chain_->quietly([this] {
    kind_->setCurrentIndex(-1);
    supplier_->clear();
    depot_->clear();
    for (QLineEdit* box :
         {newName_, newId_, documentNumber_, documentDate_, partName_, brand_, series_, model_}) {
      box->clear();
    }
    fuel_->setCurrentIndex(-1);
    picture_->clear();
    picturePath_.clear();
    deliveryNote_ = false;
    chosenSupplier_.reset();
    // Everything but "Autre Facture" and "Annuler" is closed. The steps open the boxes again one
    // by one, and valider_ comes back through the ready callback given to the document frame.
    for (QWidget* w : std::initializer_list<QWidget*>{
             kind_, supplier_, newName_, newId_, ok_, documentNumber_, documentDate_, depot_,
             photo_, partName_, brand_, series_, model_, fuel_, partValider_, valider_}) {
      w->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{newName_, newId_, idLabel_, ok_}) {
      w->hide();
    }
    // Undoes both detours, in case the entry was cancelled in the middle of typing a new supplier
    // or adding a part.
    supplier_->show();
    panel_->hide();
    document_->lineEntry()->grid()->show();
    document_->reset();
    c1_->setEnabled(true);
    c4_->setEnabled(true);
  });
}

// Entry i of the list is suppliers_[i], and supplierChosen() relies on that: sorting or filtering
// one without the other would pick the wrong supplier. The index is set to -1 because a combo box
// selects the first item added to an empty list.
void AchWindow::fillSuppliers() {
  suppliers_ = ui::data().open<store::frn>().select();
  supplier_->clear();
  for (const auto& s : suppliers_) supplier_->addItem(s.nom_frn);
  supplier_->setCurrentIndex(-1);
}

void AchWindow::autreFacture() {
  // annuler() clears the entry-in-progress mark, so the mark can only be set after it.
  annuler();
  setEntryInProgress(true);
  kind_->setEnabled(true);
  kind_->setFocus();
  // The placeholder is renewed before the list is filled, otherwise the list could lack the entry
  // that leads to a new supplier.
  renewPlaceholderSupplier(ui::data());
  fillSuppliers();
  ui::data().open<store::dpt>().forEach({}, [&](qint64, const store::dpt& d) {
    depot_->addItem(d.lib_dpt);
    return true;
  });
  depot_->setCurrentIndex(-1);
}

void AchWindow::kindChosen() {
  if (kind_->currentIndex() < 0) return;
  // The text must stay the same as the item added in build(): "B.L" gives true, "FACTURE" gives
  // false.
  deliveryNote_ = kind_->currentText() == QStringLiteral("B.L");
  supplier_->setEnabled(true);
  supplier_->setFocus();
}

void AchWindow::supplierChosen(int index) {
  if (index < 0 || index >= static_cast<int>(suppliers_.size())) return;
  const store::frn& row = suppliers_[static_cast<std::size_t>(index)];
  if (store::isPlaceholderSupplier(row)) {
    // An earlier choice is dropped, so depotChosen() does nothing until a real supplier is picked.
    // The number, date and depot are closed below for the same reason, as they may already be open
    // from that earlier choice.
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
  // Kept as a copy, so it does not depend on suppliers_, which fillSuppliers() replaces.
  chosenSupplier_ = row;
  documentNumber_->setEnabled(true);
  documentNumber_->setFocus();
}

void AchWindow::newSupplierNameLeft() {
  if (!newName_->text().trimmed().isEmpty()) newId_->setEnabled(true);
}

void AchWindow::newSupplierIdLeft() {
  // Closed first, so each early return below leaves it closed: an identifier accepted once and
  // then changed to a taken one shuts "Ok" again. The name is tested again too, since it may have
  // been blanked after newId_ was opened.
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
  // On a refusal the boxes keep what was typed, so it can be corrected and sent again.
  if (auto refused = reference::storeSupplier(ui::data(), row)) {
    showRefusal(*refused);
    return;
  }
  // The list is read again to include the new supplier, but nothing is selected: the user still
  // has to choose it there, and that choice sets chosenSupplier_.
  fillSuppliers();
  for (QWidget* w : std::initializer_list<QWidget*>{newName_, newId_, idLabel_, ok_}) w->hide();
  newName_->clear();
  newId_->clear();
  supplier_->show();
  supplier_->setEnabled(true);
  supplier_->setFocus();
}

void AchWindow::documentNumberLeft() {
  // A blank box, a text that is no number and 0 all leave the date as it is; 12 opens it.
  if (valueOf(documentNumber_) != 0) documentDate_->setEnabled(true);
}

void AchWindow::documentDateLeft() {
  const ui::DateEntry entry = ui::dateIn(documentDate_);
  if (entry.bad()) {
    warn(ui::badDateMessage(documentDate_));
    return chain_->holdFocusOnward();  // Shift+Tab still reaches the number before it
  }
  // An entry that is neither bad nor a date, opens nothing and gives no warning.
  if (entry.date) depot_->setEnabled(true);
}

void AchWindow::depotChosen() {
  // A depot without a chosen supplier is ignored, because the price hint and the stored purchase
  // both use the supplier.
  if (depot_->currentIndex() < 0 || !chosenSupplier_) return;
  photo_->setEnabled(true);
  // From here the header is fixed until annuler(), so the lines entered cannot end up under
  // another supplier, kind or date.
  for (QWidget* w :
       std::initializer_list<QWidget*>{depot_, supplier_, kind_, documentNumber_, documentDate_}) {
    w->setEnabled(false);
  }
  document_->open();
}

void AchWindow::choosePicture() {
  picturePath_ = picture_->choose(QStringLiteral("Inerer la photo"));
}

// A code no part bears: offered to be added on the spot, the lines grid giving way to the
// new-part panel.
void AchWindow::unknownCode(const QString& /*code*/) {
  // No by default: a scanner's Enter after a code typed in the wrong mode must not add a part.
  if (!ui::prompts().ask(this, kNewPartTitle, kNewPartQuestion, ui::Prompts::Default::No)) return;
  // The grid is only hidden: newPartValider() takes the code from the line entry, which must still
  // hold it.
  document_->lineEntry()->grid()->hide();
  panel_->show();
  // Only the name opens here. Once it is filled, newPartNameLeft() opens the other boxes and the
  // fuel list, and choosing a fuel opens the panel's "Valider".
  partName_->setEnabled(true);
  partName_->setFocus();
}

void AchWindow::newPartNameLeft() {
  if (partName_->text().trimmed().isEmpty()) return;
  for (QWidget* w : std::initializer_list<QWidget*>{brand_, series_, model_, fuel_})
    w->setEnabled(true);
}

void AchWindow::newPartValider() {
  if (fuel_->currentIndex() < 0) return;
  const NewPart part{document_->lineEntry()->code(),
                     partName_->text(),
                     brand_->text(),
                     series_->text(),
                     model_->text(),
                     fuel_->currentText()};
  // Blank brand, series or model are not stopped here; only the fuel is checked above. On a
  // refusal the panel stays open with its contents.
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
  panel_->hide();
  document_->lineEntry()->grid()->show();
  // The part is read back from the table, so the line gets the row as stored, not the typed
  // values. If it is not found, the grid is back in view and no part is taken.
  const auto stored = documents::partByCode(ui::data().open<store::pce>(), part.code);
  if (!stored) return;
  document_->lineEntry()->addCode(stored->cd_pce);
  document_->lineEntry()->takePart(*stored, false);
}

void AchWindow::valider() {
  PurchaseEntry e;
  e.deliveryNote = deliveryNote_;
  if (chosenSupplier_) {
    e.supplierId = chosenSupplier_->id_frn;
    e.supplierName = chosenSupplier_->nom_frn;
  }
  e.depotName = depot_->currentText();
  // The entry takes the boxes as they stand: an unreadable number goes as 0 and an absent date as
  // a null QDate. The depot goes by the name shown in the list.
  e.documentNumber = valueOf(documentNumber_).toWhole();
  e.documentDate = ui::dateIn(documentDate_).date.value_or(QDate());
  e.picture = picturePath_;
  // The values are given by position: code, quantity, price, then `rem`.
  for (const auto& l : document_->lines().rows()) e.lines.push_back({l.cd_pce, l.qte, l.pu, l.rem});
  e.fees = document_->fees();
  e.payment = document_->payment();
  const PurchaseOutcome outcome = storePurchase(ui::data(), e);
  // After a refusal the window is left untouched, so the entry can be corrected; it is only
  // cleared once the purchase is stored.
  if (outcome.refusal) {
    showRefusal(*outcome.refusal);
    return;
  }
  annuler();
  // Stored: the next purchase starts from "Autre Facture".
  c1_->setFocus();
}

}  // namespace purchasing
