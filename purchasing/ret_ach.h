#pragma once

#include <optional>
#include <vector>

#include "purchasing/purchase_return.h"
#include "purchasing/stored_purchase.h"
#include "ui/window.h"

class QPushButton;

namespace documents {
class DocumentFrame;
class StoredDocumentDisplay;
}  // namespace documents

namespace ui {
class FieldChain;
}

namespace purchasing {

// "Retour_Pièces_Achat": parts of a stored purchase given back and parts added to it, the
// difference settled in cash or on the supplier's credit, stored by storePurchaseReturn() on
// "Valider".
class RetAchWindow : public ui::Window {
 public:
  explicit RetAchWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();
  void annuler();
  void autreFacture();
  void numberChosen();
  void valider();

  ui::FieldChain* chain_;
  documents::StoredDocumentDisplay* display_;
  documents::DocumentFrame* frame_;
  QPushButton* c1_;
  QPushButton* valider_;
  QPushButton* c4_;

  std::optional<StoredPurchase> purchase_;
};

}  // namespace purchasing
