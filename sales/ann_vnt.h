#pragma once

#include <optional>

#include "sales/sale_cancel.h"
#include "ui/grid_model.h"
#include "ui/window.h"

class QPushButton;
class QTableView;

namespace documents {
class StoredDocumentDisplay;
}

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

  documents::StoredDocumentDisplay* display_;
  QTableView* grid_;
  ui::GridModel<CancelLine>* lines_;
  QPushButton* c1_;
  QPushButton* valider_;
  QPushButton* c4_;
  std::optional<SaleToCancel> shown_;
};

}  // namespace sales
