#pragma once

#include "sales/voucher_window.h"

class QCheckBox;

namespace sales {

// "Comptoire": the seller's counter sale. The line entry without entry modes (code and barcode
// boxes open together), from the seller's depot, at prices the seller may change; "Valider"
// stores a voucher of kind 2 with storeVoucher() and prints it.
class ComptWindow : public VoucherWindow {
 public:
  explicit ComptWindow(QWidget* parent = nullptr);

 private:
  void clearHeader() override;
  void startHeader() override;
  void linesFinished() override;
  VoucherEntry voucher() const override;

  QCheckBox* invoiceAsked_;
};

}  // namespace sales
