#pragma once

#include <functional>

#include "purchasing/purchase_grid.h"
#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class FieldChain;
class PictureFrame;
}  // namespace ui

namespace purchasing {

// "Facture non parvenus": the delivery notes awaiting their supplier's invoice, and the
// recording of that invoice (number, date, picture) on one of them.
class ListblWindow : public ui::Window {
 public:
  explicit ListblWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();

  void supplierChosen();
  void purchaseChosen(int row);
  void numberLeft();
  void dateLeft();
  void choosePicture();
  void valider();
  void forgetPurchase();

  ui::FieldChain* chain_;
  QComboBox* supplier_;
  PurchaseGrid* rows_;
  QTableView* grid_;
  QLineEdit* chosen_;
  ui::PictureFrame* picture_;
  QLineEdit* number_;
  QLineEdit* date_;
  QPushButton* photo_;
  QPushButton* valider_;

  qint64 purchase_ = 0;  // the chosen purchase, 0 when none
  QString picturePath_;  // a picture chosen since the purchase was chosen
};

}  // namespace purchasing
