#pragma once

#include <functional>
#include <optional>

#include "purchasing/purchase_grid.h"
#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class FieldChain;
}  // namespace ui

namespace purchasing {

// "Recherche_pièce": for one part, how many were bought, sold and are in stock, the purchases
// that hold it, and the reprint of one of them ("acht"). It writes no table of the data folder.
class PcefactWindow : public ui::Window {
 public:
  explicit PcefactWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();

  void lookUp();
  void codePicked();
  void purchasePicked(int row);
  void dropPick();
  void printPurchase();

  ui::FieldChain* chain_;
  QLineEdit* reference_;
  QComboBox* codes_;
  QLineEdit* bought_;
  QLineEdit* sold_;
  QLineEdit* stock_;
  PurchaseGrid* rows_;
  QTableView* grid_;
  QLineEdit* picked_;
  QPushButton* print_;

  std::optional<PurchaseChoice> pick_;
};

}  // namespace purchasing
