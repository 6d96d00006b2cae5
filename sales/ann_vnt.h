#pragma once

#include <optional>

#include "sales/sale_cancel.h"
#include "ui/grid_model.h"
#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace sales {

// "Annulation_Vente": shows an open sale chosen by its number and cancels it with
// cancelSale() on "Valider".
class AnnVntWindow : public ui::Window {
 public:
  explicit AnnVntWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();
  void annuler();
  void autreFacture();
  void numberChosen();
  void valider();

  QComboBox* numbers_;
  QLineEdit* date_;
  QLineEdit* client_;
  QLineEdit* total_;
  QLineEdit* advance_;
  QLineEdit* cheque_;
  QLineEdit* chequeNumber_;
  QLineEdit* debitDate_;
  QLineEdit* rest_;
  QTableView* grid_;
  ui::GridModel<CancelLine>* lines_;
  QPushButton* c1_;
  QPushButton* valider_;
  QPushButton* c4_;
  std::optional<SaleToCancel> shown_;
};

}  // namespace sales
