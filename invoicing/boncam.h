#pragma once

#include "invoicing/mobile_voucher.h"

namespace invoicing {

// "Bon_Camion": parts sold from a truck, stored as a voucher of kind 3 on the truck's stock.
class BoncamWindow : public MobileVoucherWindow {
 public:
  explicit BoncamWindow(QWidget* parent = nullptr)
      : MobileVoucherWindow(QStringLiteral("boncam"), QStringLiteral("Bon_Camion"), false, parent) {
  }
};

}  // namespace invoicing
