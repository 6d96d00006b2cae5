#pragma once

#include <optional>
#include <vector>

#include "invoicing/voucher_sale.h"
#include "ui/window.h"

class QLineEdit;
class QPushButton;

namespace documents {
class DocumentFrame;
}  // namespace documents

namespace ui {
class FieldChain;
}  // namespace ui

namespace invoicing {

class LineGrid;
class VoucherGrid;

// "Facture_Comptoire": the invoice of one pending counter voucher whose customer asked for
// one, for a typed name, wholly paid in cash on a cash account; prints the invoice. The lines
// are the voucher's, on the document frame.
class FactcomptWindow : public ui::Window {
 public:
  explicit FactcomptWindow(QWidget* parent = nullptr);

 protected:
  void start() override;
  // From the voucher taken to "Annuler" or the store.
  bool entryInProgress() const override { return chosen_.has_value(); }

 private:
  void build();
  void annuler();
  void voucherChosen(const store::bon& voucher);
  void fin();
  void clientLeft();
  void valider();

  ui::FieldChain* chain_;
  documents::DocumentFrame* frame_;
  VoucherGrid* vouchers_;
  LineGrid* grid_;
  QPushButton* fin_;
  QLineEdit* client_ = nullptr;
  QPushButton* valider_ = nullptr;  // made after the payment block, which tells it first
  QPushButton* annuler_;
  std::optional<store::bon> chosen_;  // the one voucher of the invoice
  std::vector<InvoiceLine> lines_;
};

}  // namespace invoicing
