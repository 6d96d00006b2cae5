#pragma once

#include "ui/window.h"

class QCheckBox;
class QPushButton;

namespace documents {
class DocumentFrame;
}  // namespace documents

namespace ui {
class FieldChain;
}  // namespace ui

namespace sales {

// "Comptoire": the seller's counter sale. The parts a walk-in customer takes leave the seller's
// depot and are stored as a counter voucher, no client and no payment, then printed. The code
// and barcode boxes are open together, the proposed price may be changed, the discount is not
// tested; "Demande Facture" asks for an invoice of the voucher.
class ComptWindow : public ui::Window {
 public:
  explicit ComptWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();
  void nouveau();
  void annuler();
  void toBarcode();
  void valider();

  ui::FieldChain* chain_;
  documents::DocumentFrame* frame_ = nullptr;
  QPushButton* nouveau_;
  QPushButton* annuler_;
  QPushButton* add_;
  QPushButton* valider_;
  QCheckBox* fact_;
};

}  // namespace sales
