#pragma once

#include <vector>

#include "documents/lines_window.h"
#include "purchasing/stock_movements.h"

class QComboBox;
class QGridLayout;

namespace purchasing {

// What the depot transfer and the unavailable stock share: the line entry over the lots of the
// source depot (the chosen lot gives the price and bounds the quantity), "Autre Mouvement",
// "Valider" (enabled by "FIN") and "Annuler", with the header and the buttons beside the lines.
// A window adds its header's lists and its store.
class StockMoveWindow : public documents::LinesWindow {
 protected:
  struct Setup {
    bool exactCode = false;  // codes found with case counting
    bool keepMode = false;   // the search mode stays from one line to the next
  };
  StockMoveWindow(const QString& name, const QString& caption, Setup setup, QWidget* parent);

  // A list with its label, on a row of the header's grid.
  QComboBox* addList(const char* name, const char* label, int row);
  // The names of every depot, in table order, into the list.
  static void fillDepots(QComboBox* list);
  // The depot the lots leave, by the name chosen now; 0 while none.
  qint64 depotOf(const QComboBox* list) const;
  // The lines as the store takes them.
  std::vector<MovementLine> movementLines() const;

 private:
  virtual qint64 sourceDepot() const = 0;
  virtual MovementOutcome storeMove() = 0;

  store::Verdict storeLines() final { return storeMove().refusal; }

  QGridLayout* header_;
};

// The labels of these windows: a text followed by 34 dots.
QString moveLabel(const char* text);

}  // namespace purchasing
