#pragma once

#include <vector>

#include "invoicing/voucher_sale.h"
#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace documents {
class PaymentBlock;
}  // namespace documents

namespace ui {
class FieldChain;
}  // namespace ui

namespace invoicing {

class LineGrid;
class VoucherGrid;

// "Facture_Client": a registered client's pending client vouchers, chosen one by one, turned
// into one invoice with fees and a payment in cash, one cheque and a rest on credit; prints it.
class FactclnWindow : public ui::Window {
 public:
  explicit FactclnWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();
  void annuler();
  void autreFacture();
  void clientLeft();
  void voucherChosen(const store::bon& voucher);
  void fin();
  void feesLeft();
  void valider();
  store::Decimal total() const;

  ui::FieldChain* chain_;
  QPushButton* autre_;
  QPushButton* annuler_;
  QComboBox* client_;
  VoucherGrid* vouchers_;
  LineGrid* grid_;
  QLineEdit* total_;
  QPushButton* fin_;
  QLineEdit* fees_;
  documents::PaymentBlock* payment_;
  QPushButton* valider_ = nullptr;  // made after the payment block, which tells it first
  QString clientId_;                 // the client whose vouchers are listed
  std::vector<store::bon> chosen_;   // in the order of choice
  std::vector<InvoiceLine> lines_;
};

}  // namespace invoicing
