/*
 * Lets the user pick a sale by number, shows it read-only and cancels it on confirmation. The
 * window goes from idle (annuler) to choosing (autreFacture) to shown (numberChosen), and
 * valider() brings it back to idle once the cancellation is accepted. The optional sale in shown_
 * is what ties these steps together: the confirmation acts on it and does nothing while it is
 * empty.
 */
#include "sales/ann_vnt.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/stored_document_display.h"
#include "sales/sale_window_parts.h"
#include "store/text.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/prompts.h"

namespace sales {

namespace {

QString money(const store::Decimal& amount) { return store::numberText(amount, 2); }

}  // namespace

AnnVntWindow::AnnVntWindow(QWidget* parent)
    : ui::Window(QStringLiteral("ann_vnt"), QStringLiteral("Annulation_Vente"), parent) {
  build();
  // Needs the widgets made by build(), and gives the window the same idle state as a later reset.
  annuler();
}

void AnnVntWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto names = documents::StoredHeadNames::sale();
  names.zeroWhenIdle = true;
  display_ = new documents::StoredDocumentDisplay(names, this);
  layout->addWidget(display_);

  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  lines_ = new ui::GridModel<CancelLine>(
      {{QStringLiteral("REF"), [](const CancelLine& l) { return QVariant(l.code.trimmed()); }},
       {QStringLiteral("QAUNTITE"), [](const CancelLine& l) { return QVariant(l.quantity); },
        right},
       {QStringLiteral("PU"), [](const CancelLine& l) { return QVariant(money(l.price)); }, right},
       {QStringLiteral("Pièce"), [](const CancelLine& l) { return QVariant(l.name.trimmed()); }}},
      this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("grille"));
  grid_->setModel(lines_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(grid_);

  const auto b =
      documents::storedDocumentButtons(*this, layout, display_->numbers(),
                                       {[this] { autreFacture(); }, [this] { valider(); },
                                        [this] { annuler(); }, [this] { numberChosen(); }});
  c1_ = b.autreFacture;
  valider_ = b.valider;
  c4_ = b.annuler;
}

void AnnVntWindow::start() { c1_->setFocus(); }

void AnnVntWindow::annuler() {
  setEntryInProgress(false);
  shown_.reset();
  display_->clear();
  lines_->clear();
  valider_->setEnabled(false);
  c1_->setEnabled(true);
  c4_->setEnabled(true);
}

void AnnVntWindow::autreFacture() {
  annuler();
  // Set after annuler(), which clears this flag.
  setEntryInProgress(true);
  display_->offer(saleNumbers(ui::data()));
}

void AnnVntWindow::numberChosen() {
  const qint64 number = display_->chosenNumber();
  // Zero stands for no number chosen, so the window is left as it is.
  if (number == 0) return;
  // A failed lookup also empties shown_, so valider() cannot act on a sale chosen earlier.
  shown_ = saleToCancel(ui::data(), number);
  if (!shown_) {
    ui::prompts().tell(this, kInformation, kNoOpenSale);
    display_->numbers()->setFocus();
    return;
  }
  display_->show(shown_->head());
  lines_->setRows(shown_->lines);
  valider_->setEnabled(true);
  // The button is enabled first, since a disabled widget cannot take the focus.
  valider_->setFocus();
}

void AnnVntWindow::valider() {
  if (!shown_) return;
  // A returned value is a refusal: its text is shown and the sale stays on screen, so the user can
  // try again or give up. Only an empty result leads to the reset below.
  if (const auto refused = cancelSale(ui::data(), shown_->number)) {
    showRefusal(store::warning(refused->text));
    return;
  }
  annuler();
  c1_->setFocus();
}

}  // namespace sales
