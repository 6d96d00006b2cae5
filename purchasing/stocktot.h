#pragma once

#include "purchasing/print_window.h"

namespace purchasing {

// "Stock_Total": prints the lots of every depot holding stock, with the depot's name
// (layout "stock"). Writes nothing.
class StocktotWindow : public PrintWindow {
 public:
  explicit StocktotWindow(QWidget* parent = nullptr);
};

}  // namespace purchasing
