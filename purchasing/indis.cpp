/*
 * Takes one output depot and then lines of lots from it: choosing the depot locks its list and
 * opens the lines, and storing passes the depot's name with the lines to storeUnavailable().
 */
#include "purchasing/indis.h"

#include <QComboBox>

#include "ui/environment.h"

namespace purchasing {

IndisWindow::IndisWindow(QWidget* parent)
    : StockMoveWindow(QStringLiteral("indis"), QStringLiteral("Indisponibles"),
                      {.exactCode = true, .keepMode = false}, parent) {
  depot_ = addList("lib_dpt", "Dépôt de sortie", 0);
  onChoice(depot_, [this] { depotChosen(); });
  annuler();
}

void IndisWindow::clearHeader() {
  depot_->setCurrentIndex(-1);
  depot_->setEnabled(false);
}

void IndisWindow::startHeader() {
  fillDepots(depot_);
  depot_->setEnabled(true);
  depot_->setFocus();
}

qint64 IndisWindow::sourceDepot() const { return depotOf(depot_); }

void IndisWindow::depotChosen() {
  // A blank choice leaves the list enabled and the lines closed.
  if (depot_->currentText().trimmed().isEmpty()) return;
  depot_->setEnabled(false);
  openLines();
}

MovementOutcome IndisWindow::storeMove() {
  return storeUnavailable(ui::data(), {depot_->currentText(), movementLines()});
}

}  // namespace purchasing
