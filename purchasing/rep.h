/*
 * Declares a window whose handlers pass one chosen part along from step to step, each opening the
 * next box until valider() can store.
 */
#pragma once

#include <functional>
#include <optional>

#include "store/tables.h"
#include "ui/grid_model.h"
#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class FieldChain;
}

namespace purchasing {

// "Report_stock": sets the stock of one part in one depot (quantity, gross price, discount),
// stored by storeCarryForward() on "Valider".
class RepWindow : public ui::Window {
 public:
  explicit RepWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();
  void connectChain();

  void annuler();
  void autrePiece();
  void nameChosen();
  void codePicked();
  void codeLeft();
  void partDoubleClicked(int row);
  void takePart(const store::pce& part);
  void forgetDepot();
  void depotChosen();
  void quantityLeft();
  void priceLeft();
  void discountLeft();
  void valider();

  ui::FieldChain* chain_;
  QComboBox* names_;
  QTableView* grid_;
  ui::GridModel<store::pce>* parts_;
  QLineEdit* code_;
  QComboBox* codes_;
  QLineEdit* description_;
  QComboBox* depot_;
  QLineEdit* quantity_;
  QLineEdit* price_;
  QLineEdit* discount_;
  QPushButton* c1_;
  QPushButton* valider_;
  QPushButton* c4_;

  // Set by takePart() alone, from a code found or a row double clicked, and emptied by annuler()
  // and by a code not found. Test it before reading it, as a handler may run while no part is
  // taken.
  std::optional<store::pce> part_;
};

}  // namespace purchasing
