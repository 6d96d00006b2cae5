#pragma once

#include <functional>
#include <optional>

#include "purchasing/purchase_grid.h"
#include "ui/search_boxes.h"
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

// "Factures d'achat": the stored purchases, found by number, supplier, storing date or part,
// and the reprint of one of them ("acht") or of the picture of its supplier's document
// ("achtTOF"). It writes no table of the data folder.
class FactureWindow : public ui::Window {
 public:
  explicit FactureWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();

  void rechercher();
  // One search at a time: the other search boxes are emptied and disabled.
  void searchOnly(QWidget* box);
  void numberLeft();
  void supplierChosen();
  void dateLeft();
  void partLeft();
  void purchaseChosen(int row);
  void choose(const PurchaseChoice& choice);
  void dropChoice();
  void printPurchase();
  void printPicture();

  ui::FieldChain* chain_;
  PurchaseGrid* rows_;
  QTableView* grid_;
  QLineEdit* number_;
  QComboBox* supplier_;
  QLineEdit* date_;
  QLineEdit* part_;
  ui::SearchBoxes searchBoxes_;  // number, supplier, date, part
  QPushButton* rechercher_;
  QLineEdit* chosen_;
  ui::PictureFrame* picture_;
  QPushButton* print_;
  QPushButton* printPicture_;

  std::optional<PurchaseChoice> choice_;
  QString shownPicture_;  // the path of the picture shown, empty when none
};

}  // namespace purchasing
