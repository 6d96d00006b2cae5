#pragma once

#include "treasury/vat.h"
#include "ui/grid_model.h"
#include "ui/window.h"

class QComboBox;
class QLineEdit;

namespace ui {
class FieldChain;
}

namespace treasury {

// "Calcul_TVA": a month's purchases and sales not cancelled, and the net VAT, red below 0.
// Writes and prints nothing.
class TvaWindow : public ui::Window {
 public:
  explicit TvaWindow(QWidget* parent = nullptr);

 private:
  void display(const VatMonth& vat);

  ui::FieldChain* chain_;
  QComboBox* month_;
  QLineEdit* year_;
  ui::GridModel<VatDocument>* purchases_;
  ui::GridModel<VatDocument>* sales_;
  QLineEdit* net_;
};

}  // namespace treasury
