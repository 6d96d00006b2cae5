#pragma once

#include "ui/window.h"

class QComboBox;
class QPushButton;

namespace ui {
class FieldChain;
}  // namespace ui

namespace invoicing {

// "Départ_Camion": the departure sheet of a truck, the lots it holds with their parts and the
// employee in charge. It prints and writes nothing.
class OmWindow : public ui::Window {
 public:
  explicit OmWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void depotChosen();
  void employeeChosen();
  void imprimer();
  void withdraw();

  ui::FieldChain* chain_;
  QComboBox* depot_;
  QComboBox* employee_;
  QPushButton* print_;
  qint64 rid_dpt_ = 0;
  int chosenIndex_ = -1;  // the truck accepted last, in the list
};

}  // namespace invoicing
