/*
 * Moves stock between two depots under a responsible employee. The lists open one after the other:
 * a source enables the destination, two differing depots enable the responsible, and that last
 * choice locks all three and opens the lines. Storing hands the three texts and the lines to
 * storeTransfer().
 */
#include "purchasing/interdpt.h"

#include <QComboBox>

#include "ui/environment.h"

namespace purchasing {

InterdptWindow::InterdptWindow(QWidget* parent)
    : StockMoveWindow(QStringLiteral("interdpt"), QStringLiteral("Alimentation_Dépôt"),
                      {.exactCode = false, .keepMode = true}, parent) {
  source_ = addList("lib_dpt1", "Dépôt de sortie", 0);
  destination_ = addList("lib_dpt2", "Dépôt d'entrée", 1);
  responsible_ = addList("nom_emp", "Résponsable", 2);
  onChoice(source_, [this] { sourceChosen(); });
  onChoice(destination_, [this] { destinationChosen(); });
  onChoice(responsible_, [this] { responsibleChosen(); });
  annuler();
}

void InterdptWindow::clearHeader() {
  for (QComboBox* list : {source_, destination_, responsible_}) {
    list->setCurrentIndex(-1);
    list->setEnabled(false);
  }
}

void InterdptWindow::startHeader() {
  fillDepots(source_);
  fillDepots(destination_);
  responsible_->clear();
  ui::data().open<store::emp>().forEach({}, [&](qint64, const store::emp& e) {
    responsible_->addItem(e.nom_emp);
    return true;
  });
  // QComboBox selects the first item added to an empty list, so the selection is removed to make
  // the responsible a deliberate choice.
  responsible_->setCurrentIndex(-1);
  source_->setEnabled(true);
  source_->setFocus();
}

qint64 InterdptWindow::sourceDepot() const { return depotOf(source_); }

bool InterdptWindow::twoDepots() {
  const qint64 source = depotOf(source_);
  const qint64 destination = depotOf(destination_);
  // An identifier of 0 means no depot, and the test then fails silently; only two equal depots
  // bring up a message.
  if (source == 0 || destination == 0) return false;
  if (source == destination) {
    showRefusal(store::warning(kOtherDepot));
    return false;
  }
  return true;
}

void InterdptWindow::sourceChosen() {
  if (source_->currentText().trimmed().isEmpty()) return;
  destination_->setEnabled(true);
  destination_->setFocus();
}

void InterdptWindow::destinationChosen() {
  if (!twoDepots()) return;
  responsible_->setEnabled(true);
  responsible_->setFocus();
}

void InterdptWindow::responsibleChosen() {
  // The source stays enabled while the later lists are used, so it may have changed since
  // destinationChosen(); the pair is tested again before the lists are locked.
  if (responsible_->currentText().trimmed().isEmpty() || !twoDepots()) return;
  for (QComboBox* list : {source_, destination_, responsible_}) list->setEnabled(false);
  openLines();
}

MovementOutcome InterdptWindow::storeMove() {
  return storeTransfer(ui::data(), {source_->currentText(), destination_->currentText(),
                                    responsible_->currentText(), movementLines()});
}

}  // namespace purchasing
