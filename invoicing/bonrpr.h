#pragma once

#include "invoicing/mobile_voucher.h"

namespace invoicing {

// "Bon_Représentant": parts leaving a depot other than a truck with a representative, stored
// as a voucher of kind 4 in his name.
class BonrprWindow : public MobileVoucherWindow {
 public:
  explicit BonrprWindow(QWidget* parent = nullptr)
      : MobileVoucherWindow(QStringLiteral("bonrpr"), QStringLiteral("Bon_Représentant"), true,
                            parent) {}
};

}  // namespace invoicing
