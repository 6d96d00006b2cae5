#pragma once

#include <vector>

#include "invoicing/voucher_invoice_window.h"

class QComboBox;

namespace invoicing {

// "Facture_Client": a registered client's pending client vouchers, chosen one by one, turned
// into one invoice with fees and a payment in cash, one cheque and a rest on credit; prints it.
class FactclnWindow : public VoucherInvoiceWindow {
 public:
  explicit FactclnWindow(QWidget* parent = nullptr);

 private:
  void annuler() override;
  void autreFacture() override;
  void voucherChosen(const store::bon& voucher) override;
  void valider() override;
  void clientLeft();

  QComboBox* client_;
  QString clientId_;                // the client whose vouchers are listed
  std::vector<store::bon> chosen_;  // in the order of choice
};

}  // namespace invoicing
