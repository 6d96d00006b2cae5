#pragma once

#include <functional>

#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace documents {
class LineEntry;
}  // namespace documents

namespace ui {
class FieldChain;
}  // namespace ui

namespace sales {

// "Bon_Crédit": the seller's voucher for a registered client who takes parts on account. The
// client and the order number, then the document frame's line entry from the seller's depot
// at the proposed prices; "Valider" stores a voucher of kind 1 with storeVoucher() and prints
// it.
class BonWindow : public ui::Window {
 public:
  explicit BonWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();
  void annuler();
  void autreBon();
  void clientChosen();
  void orderNumberLeft();
  void showTotal();
  void valider();

  ui::FieldChain* chain_;
  QComboBox* client_;
  QLineEdit* orderNumber_;
  documents::LineEntry* lines_;
  QLineEdit* total_;
  QPushButton* c1_;
  QPushButton* valider_;
  QPushButton* c4_;
};

}  // namespace sales
