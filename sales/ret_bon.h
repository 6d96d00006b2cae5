#pragma once

#include "sales/return_window.h"

namespace sales {

// The seller's voucher return, opened by "RETOUR".
class RetBonWindow : public ReturnWindow {
 public:
  explicit RetBonWindow(QWidget* parent = nullptr)
      : ReturnWindow(QStringLiteral("ret_bon"), Document::Voucher, parent) {}
};

}  // namespace sales
