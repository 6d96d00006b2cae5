#pragma once

#include "purchasing/stock_move_window.h"

namespace purchasing {

// "Indisponibles": stock of one depot set aside as unavailable, each line from one of its lots,
// stored by storeUnavailable() on "Valider".
class IndisWindow : public StockMoveWindow {
 public:
  explicit IndisWindow(QWidget* parent = nullptr);

 private:
  void clearHeader() override;
  void startHeader() override;
  qint64 sourceDepot() const override;
  MovementOutcome storeMove() override;

  void depotChosen();

  QComboBox* depot_;
};

}  // namespace purchasing
