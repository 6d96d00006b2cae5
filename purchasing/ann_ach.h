#pragma once

#include "purchasing/stored_purchase.h"
#include "ui/grid_model.h"
#include "ui/window.h"

class QPushButton;
class QTableView;

namespace documents {
class StoredDocumentDisplay;
}

namespace purchasing {

// "Annulation_Achat": cancels a whole stored purchase, by cancelPurchase() on "Valider", once
// its parts are found still in their lots.
class AnnAchWindow : public ui::Window {
 public:
  explicit AnnAchWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void annuler();
  void autreFacture();
  void numberChosen();
  void valider();

  documents::StoredDocumentDisplay* display_;
  QTableView* grid_;
  ui::GridModel<StoredLine>* lines_;
  QPushButton* c1_;
  QPushButton* valider_;
  QPushButton* c4_;
  qint64 number_ = 0;  // the purchase shown
};

}  // namespace purchasing
