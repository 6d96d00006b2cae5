#pragma once

#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QStringListModel;

namespace purchasing {

class PartDetailsView;

// "Rechercher_pièces" by reference or barcode: a part's texts, total stock, proposed sale
// price and photo. Reads only.
class RechpceWindow : public ui::Window {
 public:
  explicit RechpceWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void byReference();
  void byBarcode();

  QLineEdit* reference_;
  QLineEdit* barcode_;
  QStringListModel* typedBarcodes_;
  QComboBox* codes_;
  PartDetailsView* details_;
};

}  // namespace purchasing
