#pragma once

#include <vector>

#include "invoicing/voucher_sale.h"
#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class FieldChain;
}  // namespace ui

namespace invoicing {

class LineGrid;

// "Facture_Jour": the pending counter vouchers of a chosen day turned into one cash sale on a
// cash account. The vouchers found by the load are exactly those the sale takes and marks.
class FactjourWindow : public ui::Window {
 public:
  explicit FactjourWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();
  void annuler();
  void autreFacture();
  void dayLeft();
  void fin();
  void accountChosen();
  void valider();

  ui::FieldChain* chain_;
  QPushButton* autre_;
  QPushButton* annuler_;
  QLineEdit* day_;
  LineGrid* grid_;
  QLineEdit* total_;
  QPushButton* fin_;
  QLineEdit* cash_;
  QComboBox* account_;
  QPushButton* valider_;
  std::vector<store::bon> vouchers_;  // as the load found them
  std::vector<InvoiceLine> lines_;
};

}  // namespace invoicing
