#pragma once

#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace documents {
class DocumentFrame;
}  // namespace documents

namespace ui {
class FieldChain;
}  // namespace ui

namespace sales {

// "Bon_Crédit": the seller's voucher for a registered client taking parts on account. The
// client, then the client's order number, open the line entry; the parts leave the seller's
// depot at the proposed prices, with the client's earlier voucher price beside them, and are
// stored as a client voucher, then printed.
class BonWindow : public ui::Window {
 public:
  explicit BonWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();
  void autreBon();
  void annuler();
  void clientChosen();
  void orderNumberLeft();
  void valider();
  QString chosenClientId() const;

  ui::FieldChain* chain_;
  documents::DocumentFrame* frame_ = nullptr;
  QComboBox* client_;
  QLineEdit* orderNumber_;
  QPushButton* autre_;
  QPushButton* annuler_;
  QPushButton* valider_;
};

}  // namespace sales
