#pragma once

#include "purchasing/stock_move_window.h"

namespace purchasing {

// "Alimentation_Dépôt": stock moved from one depot to another under a responsible employee,
// each line from a lot of the source depot, stored by storeTransfer() on "Valider".
class InterdptWindow : public StockMoveWindow {
 public:
  explicit InterdptWindow(QWidget* parent = nullptr);

 private:
  void clearHeader() override;
  void startHeader() override;
  qint64 sourceDepot() const override;
  MovementOutcome storeMove() override;

  void sourceChosen();
  void destinationChosen();
  void responsibleChosen();
  // Source and destination chosen and told apart by identifier; the refusal shown otherwise.
  bool twoDepots();

  QComboBox* source_;
  QComboBox* destination_;
  QComboBox* responsible_;
};

}  // namespace purchasing
