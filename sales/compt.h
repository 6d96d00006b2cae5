#pragma once

#include <functional>

#include "ui/window.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace documents {
class LineEntry;
}  // namespace documents

namespace ui {
class FieldChain;
}  // namespace ui

namespace sales {

// "Comptoire": the seller's counter sale. The document frame's line entry without entry
// modes (code and barcode boxes open together), from the seller's depot, at prices the seller
// may change; "Valider" stores a voucher of kind 2 with storeVoucher() and prints it.
class ComptWindow : public ui::Window {
 public:
  explicit ComptWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();
  void annuler();
  void nouveau();
  void showTotal();
  void valider();

  ui::FieldChain* chain_;
  documents::LineEntry* lines_;
  QLineEdit* total_;
  QCheckBox* invoiceAsked_;
  QPushButton* nouveau_;
  QPushButton* add_;
  QPushButton* valider_;
  QPushButton* annuler_;
};

}  // namespace sales
