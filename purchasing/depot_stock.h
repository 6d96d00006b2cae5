#pragma once

#include "ui/window.h"

class QComboBox;
class QPushButton;

namespace purchasing {

// "Stock_Par_Dépôt": prints the lots of one chosen depot (layout "stockD"). Writes nothing.
class StockWindow : public ui::Window {
 public:
  explicit StockWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void depotChosen();
  void preview();

  QComboBox* depots_;
  QPushButton* apercu_;
  qint64 rid_dpt_ = 0;
  QString rlib_dpt_;
};

}  // namespace purchasing
