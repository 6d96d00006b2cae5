#pragma once

#include <functional>
#include <optional>

#include "invoicing/sale_list.h"
#include "ui/grid_model.h"
#include "ui/search_boxes.h"
#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class FieldChain;
}  // namespace ui

namespace invoicing {

// "Factures de vente": every stored sale, found by number, client, date or part code, and the
// reprint of one of them through the layout "vnt", its total in words. Cancelled sales are
// listed and reprinted like the others. It writes no table of the data folder.
class FacturevWindow : public ui::Window {
 public:
  explicit FacturevWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();

  void listAll();
  void rechercher();
  // One search at a time: the other search boxes are emptied and disabled, the number box
  // showing 0 when the search is of another kind.
  void searchOnly(QWidget* box);
  void numberLeft();
  void clientChosen();
  void dateLeft();
  void partLeft();
  void saleChosen(int row);
  void choose(const SaleChoice& choice);
  void dropChoice();
  void apercu();

  ui::FieldChain* chain_;
  ui::GridModel<SaleRow>* rows_;
  QTableView* grid_;
  QLineEdit* number_;
  QComboBox* client_;
  QLineEdit* date_;
  QLineEdit* part_;
  ui::SearchBoxes searchBoxes_;  // number, client, date, part
  QPushButton* rechercher_;
  QLineEdit* chosen_;
  QPushButton* print_;

  std::optional<SaleChoice> choice_;
};

}  // namespace invoicing
