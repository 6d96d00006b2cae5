#pragma once

#include <vector>

#include "documents/line_entry.h"
#include "purchasing/stock_movements.h"
#include "ui/window.h"

class QComboBox;
class QGridLayout;
class QPushButton;

namespace ui {
class FieldChain;
}

namespace purchasing {

// What the depot transfer and the unavailable stock share: the line entry over the lots of the
// source depot (the chosen lot gives the price and bounds the quantity), "Autre Mouvement",
// "Valider" (enabled by "FIN") and "Annuler". A window adds its header and its store.
class StockMoveWindow : public ui::Window {
 protected:
  struct Setup {
    bool exactCode = false;  // codes found with case counting
    bool keepMode = false;   // the search mode stays from one line to the next
  };
  StockMoveWindow(const QString& name, const QString& caption, Setup setup, QWidget* parent);

  // The header's grid, to place its lists in; lists with their labels.
  QGridLayout* header() const { return header_; }
  QComboBox* addList(const char* name, const char* label, int row);
  // The names of every depot, in table order, into the list.
  static void fillDepots(QComboBox* list);
  // The depot the lots leave, by the name chosen now; 0 while none.
  qint64 depotOf(const QComboBox* list) const;
  // The lines as the store takes them.
  std::vector<MovementLine> movementLines() const;

  // The header is complete: the line table emptied and shown, the search mode enabled.
  void openLines();

  ui::FieldChain* chain_;
  documents::LineEntry* entry_;

 private:
  // The window's own parts of "Annuler", "Autre Mouvement" and "Valider".
  virtual void clearHeader() = 0;
  virtual void startHeader() = 0;
  virtual qint64 sourceDepot() const = 0;
  virtual MovementOutcome storeMove() = 0;

  void annuler();
  void autreMouvement();
  void valider();

  QGridLayout* header_;
  QPushButton* c1_;
  QPushButton* valider_;
  QPushButton* c4_;
};

// The labels of these windows: a text followed by 34 dots.
QString moveLabel(const char* text);

}  // namespace purchasing
