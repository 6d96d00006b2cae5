#pragma once

#include "reference/name_catalogue.h"

namespace purchasing {

// "Stock_Par_Photo": photo pages of every part of one name, with the net purchase price of
// its newest lot and its total stock (layout "FILTER"). Writes no data table.
class StockfWindow : public reference::NameCatalogue {
 public:
  explicit StockfWindow(QWidget* parent = nullptr);
};

}  // namespace purchasing
