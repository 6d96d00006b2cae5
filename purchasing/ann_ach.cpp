/*
 * Takes one stored purchase from the choice of its number to its cancellation. autreFacture()
 * empties the screen and offers the numbers, numberChosen() loads the chosen purchase, shows it
 * and asks whether it may be cancelled, and valider() passes its number to cancelPurchase().
 * number_ links these steps: 0 means that no purchase is shown, and annuler() puts it back to 0. A
 * refusal travels as an optional value, so an empty one means that the step may go on.
 */
#include "purchasing/ann_ach.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/stored_document_display.h"
#include "purchasing/purchase_cancellation.h"
#include "purchasing/purchase_store.h"
#include "store/text.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/prompts.h"

namespace purchasing {

AnnAchWindow::AnnAchWindow(QWidget* parent)
    : ui::Window(QStringLiteral("ann_ach"), QStringLiteral("Annulation_Achat"), parent) {
  auto* layout = new QVBoxLayout(this);
  display_ = new documents::StoredDocumentDisplay(documents::StoredHeadNames::purchase(), this);
  layout->addWidget(display_);

  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("grille"));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  lines_ = new ui::GridModel<StoredLine>(
      {{QStringLiteral("REF"),
        [](const StoredLine& l) { return QVariant(l.line.cd_pce.trimmed()); }},
       {QStringLiteral("QAUNTITE"), [](const StoredLine& l) { return QVariant(l.line.qte); },
        right},
       {QStringLiteral("PU"),
        [](const StoredLine& l) { return QVariant(store::numberText(l.line.pu, 2)); }, right},
       {QStringLiteral("Pièce"),
        [](const StoredLine& l) { return QVariant(l.partName.trimmed()); }}},
      this);
  grid_->setModel(lines_);
  layout->addWidget(grid_);

  const auto b =
      documents::storedDocumentButtons(*this, layout, display_->numbers(),
                                       {[this] { autreFacture(); }, [this] { valider(); },
                                        [this] { annuler(); }, [this] { numberChosen(); }});
  c1_ = b.autreFacture;
  valider_ = b.valider;
  c4_ = b.annuler;
  // Stays off until numberChosen() has shown a purchase that meets no refusal.
  valider_->setEnabled(false);
}

// The opening leaves every box, the list and "Valider" disabled without clearing anything.
void AnnAchWindow::start() { c1_->setFocus(); }

void AnnAchWindow::annuler() {
  setEntryInProgress(false);
  number_ = 0;
  display_->clear();
  lines_->clear();
  valider_->setEnabled(false);
}

// annuler() goes first because it ends the entry; called after setEntryInProgress(true), it would
// undo it.
void AnnAchWindow::autreFacture() {
  annuler();
  setEntryInProgress(true);
  display_->offer(purchaseNumbers(ui::data()));
}

void AnnAchWindow::numberChosen() {
  const qint64 n = display_->chosenNumber();
  if (n == 0) return;
  auto& db = ui::data();
  const auto purchase = db.read([&] { return loadPurchase(db, n); });
  if (!purchase) {
    showRefusal({kInformation, kNoPurchaseToCancel});
    return;
  }
  number_ = n;
  // Head and lines are shown before the refusal test, so a purchase that cannot be cancelled can
  // still be read while "Valider" stays off.
  display_->show(purchase->head());
  lines_->setRows(purchase->listedLines());
  if (const auto refused = cancellationRefusal(db, n)) {
    valider_->setEnabled(false);
    showRefusal(*refused);
    c1_->setFocus();
    return;
  }
  valider_->setEnabled(true);
  valider_->setFocus();
}

// A refusal leaves the purchase on screen and number_ unchanged; only a successful cancellation
// empties the window.
void AnnAchWindow::valider() {
  if (number_ == 0) return;
  if (const auto refused = cancelPurchase(ui::data(), number_)) {
    showRefusal(*refused);
    return;
  }
  annuler();
  c1_->setFocus();
}

}  // namespace purchasing
