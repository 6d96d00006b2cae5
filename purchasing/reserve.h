#pragma once

#include "purchasing/print_window.h"

namespace purchasing {

// "Réserve": prints the parts whose total stock is below their minimum (layout "reserve").
// Writes nothing.
class ReserveWindow : public PrintWindow {
 public:
  explicit ReserveWindow(QWidget* parent = nullptr);
};

}  // namespace purchasing
