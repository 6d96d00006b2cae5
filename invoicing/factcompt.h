#pragma once

#include <optional>

#include "invoicing/voucher_invoice_window.h"

class QLineEdit;

namespace invoicing {

// "Facture_Comptoire": the invoice of one pending counter voucher whose customer asked for
// one, for a typed name, wholly paid in cash on a cash account; prints the invoice. No "Autre
// Facture": once stored or cancelled the window lists nothing until it is opened again.
class FactcomptWindow : public VoucherInvoiceWindow {
 public:
  explicit FactcomptWindow(QWidget* parent = nullptr);

 protected:
  void start() override;
  // From the voucher taken to "Annuler" or the store.
  bool entryInProgress() const override { return chosen_.has_value(); }

 private:
  void annuler() override;
  void voucherChosen(const store::bon& voucher) override;
  void fin() override;
  void valider() override;
  void clientLeft();

  QLineEdit* client_ = nullptr;
  std::optional<store::bon> chosen_;  // the one voucher of the invoice
};

}  // namespace invoicing
