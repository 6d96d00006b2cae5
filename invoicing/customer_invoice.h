#pragma once

#include <optional>
#include <vector>

#include "invoicing/voucher_sale.h"
#include "store/tables.h"
#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QStringListModel;

namespace documents {
class PaymentBlock;
}  // namespace documents

namespace ui {
class FieldChain;
}  // namespace ui

namespace invoicing {

class LineGrid;
class VoucherGrid;

// The invoice of one pending voucher of a truck or of a representative, for a customer stated
// here: a registered client ("OFFICIEL", who may pay in cash, one cheque and a rest on credit)
// or a typed name ("NORMAL", who pays the whole total in cash). Through a representative the
// invoice also credits him a commission on its total. Two configurations: "Facture_Camion"
// (`factcam`) and "Facture_Représentant" (`factrpr`).
//
// Once a voucher is chosen the customer and the truck or representative are locked until
// "Annuler" or "Autre Facture", so the payment entered always belongs to the customer stored.
class CustomerInvoiceWindow : public ui::Window {
 public:
  enum class Kind { Truck, Representative };

  CustomerInvoiceWindow(Kind kind, QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  bool throughRepresentative() const { return kind_ == Kind::Representative; }
  bool walkIn() const;
  store::Decimal total() const;

  void build();
  void annuler();
  void autreFacture();
  void typeLeft();
  void clientLeft();
  void typedNameLeft();
  void customerStated();
  void sourceLeft();  // the truck or the representative
  void truckLeft();
  void representativeLeft();
  void clearVoucherChoice();
  void voucherChosen(const store::bon& voucher);
  void fin();
  void rateLeft();
  void feesLeft();
  void valider();

  Kind kind_;
  ui::FieldChain* chain_;
  QComboBox* type_;
  QComboBox* client_;
  QLineEdit* typedName_;
  QStringListModel* typedNames_;  // the names typed for the invoices stored here
  QComboBox* source_;             // the trucks (`lib_dpt`) or the representatives (`nom_rpr`)
  VoucherGrid* vouchers_;
  LineGrid* grid_;
  QLineEdit* total_;
  QPushButton* fin_;
  QLineEdit* rate_ = nullptr;  // through a representative only
  QLineEdit* fees_;
  documents::PaymentBlock* payment_;
  QPushButton* autre_;
  QPushButton* valider_ = nullptr;  // made after the payment block, which tells it first
  QPushButton* annuler_;

  std::optional<store::rpr> representative_;  // whose vouchers are listed
  std::optional<store::bon> chosen_;          // the one voucher of the invoice
  std::vector<InvoiceLine> lines_;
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
