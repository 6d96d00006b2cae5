#pragma once

#include "sales/return_window.h"

namespace sales {

// The sale return, opened from the menus.
class RetVntWindow : public ReturnWindow {
 public:
  explicit RetVntWindow(QWidget* parent = nullptr)
      : ReturnWindow(QStringLiteral("ret_vnt"), Document::Sale, parent) {}
};

}  // namespace sales
