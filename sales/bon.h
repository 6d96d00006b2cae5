#pragma once

#include "sales/voucher_window.h"

class QComboBox;
class QLineEdit;

namespace sales {

// "Bon_Crédit": the seller's voucher for a registered client who takes parts on account. The
// client and the order number, then the line entry from the seller's depot at the proposed
// prices; "Valider" stores a voucher of kind 1 with storeVoucher() and prints it.
class BonWindow : public VoucherWindow {
 public:
  explicit BonWindow(QWidget* parent = nullptr);

 private:
  void clearHeader() override;
  void startHeader() override;
  VoucherEntry voucher() const override;

  void clientChosen();
  void orderNumberLeft();

  QComboBox* client_;
  QLineEdit* orderNumber_;
};

}  // namespace sales
