#pragma once

#include <optional>

#include "invoicing/voucher_invoice_window.h"
#include "store/tables.h"

class QComboBox;
class QLineEdit;

namespace invoicing {

// The invoice of one pending voucher of a truck or of a representative, for a customer stated
// here: a registered client ("OFFICIEL", who may pay in cash, one cheque and a rest on credit)
// or a typed name ("NORMAL", who pays the whole total in cash). Through a representative the
// invoice also credits him a commission on its total. Two configurations: "Facture_Camion"
// (`factcam`) and "Facture_Représentant" (`factrpr`).
//
// Once a voucher is chosen the customer and the truck or representative are locked until
// "Annuler" or "Autre Facture", so the payment entered always belongs to the customer stored.
class CustomerInvoiceWindow : public VoucherInvoiceWindow {
 public:
  enum class Kind { Truck, Representative };

  CustomerInvoiceWindow(Kind kind, QWidget* parent = nullptr);

 private:
  bool throughRepresentative() const { return kind_ == Kind::Representative; }
  bool walkIn() const;
  documents::PaymentBlock::Split split() const override;

  void buildHeader(QVBoxLayout* layout);
  void annuler() override;
  void autreFacture() override;
  void typeLeft();
  void clientLeft();
  void typedNameLeft();
  void customerStated();
  void sourceLeft();  // the truck or the representative
  void truckLeft();
  void representativeLeft();
  void clearVoucherChoice();
  void voucherChosen(const store::bon& voucher) override;
  void fin() override;
  void rateLeft();
  void valider() override;

  Kind kind_;
  QComboBox* type_;
  QComboBox* client_;
  QLineEdit* typedName_;       // offers the names typed in it before, as every text box does
  QComboBox* source_;          // the trucks (`lib_dpt`) or the representatives (`nom_rpr`)
  QLineEdit* rate_ = nullptr;  // through a representative only

  std::optional<store::rpr> representative_;  // whose vouchers are listed
  std::optional<store::bon> chosen_;          // the one voucher of the invoice
};

// The two configurations, as the registry builds them.
class FactcamWindow : public CustomerInvoiceWindow {
 public:
  explicit FactcamWindow(QWidget* parent = nullptr) : CustomerInvoiceWindow(Kind::Truck, parent) {}
};
class FactrprWindow : public CustomerInvoiceWindow {
 public:
  explicit FactrprWindow(QWidget* parent = nullptr)
      : CustomerInvoiceWindow(Kind::Representative, parent) {}
};

}  // namespace invoicing
