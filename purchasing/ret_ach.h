#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "documents/document_lines.h"
#include "purchasing/purchase_return.h"
#include "purchasing/stored_purchase.h"
#include "ui/grid_model.h"
#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class FieldChain;
}

namespace documents {
class DifferenceBlock;
class StoredDocumentDisplay;
}  // namespace documents

namespace purchasing {

// "Retour_Pièces_Achat": parts of a stored purchase given back and parts added to it, the
// difference settled in cash or on the supplier's credit, stored by storePurchaseReturn() on
// "Valider".
class RetAchWindow : public ui::Window {
 public:
  explicit RetAchWindow(QWidget* parent = nullptr);
  ~RetAchWindow() override;

 protected:
  void start() override;

 private:
  enum class Kind { None, GivenBack, Added };

  void build();
  void connectChain();

  void annuler();
  void autreFacture();
  void numberChosen();
  void lineDoubleClicked(int row);
  void nouvellePiece();
  void codeLeft();
  void priceLeft();
  void quantityLeft();
  void discountLeft();
  void addEntry();
  void listDoubleClicked(documents::DocumentLines& list,
                         ui::GridModel<documents::DocumentLine>* model, int row);
  void valider();

  void clearEntry();
  void showLists();
  std::vector<ReturnLine> rowsOf(const documents::DocumentLines& list) const;
  store::Decimal difference() const;

  ui::FieldChain* chain_;
  documents::StoredDocumentDisplay* display_;
  QTableView* grid_;
  ui::GridModel<StoredLine>* linesModel_;
  QPushButton* newPart_;
  QLineEdit* code_;
  QLineEdit* description_;
  QLineEdit* price_;
  QLineEdit* quantity_;
  QLineEdit* discount_;
  QPushButton* add_;
  QTableView* givenBackGrid_;
  QTableView* addedGrid_;
  ui::GridModel<documents::DocumentLine>* givenBackModel_;
  ui::GridModel<documents::DocumentLine>* addedModel_;
  QLineEdit* givenBackValue_;
  QLineEdit* addedValue_;
  QLineEdit* diff_;
  QLineEdit* newTotal_;
  std::unique_ptr<documents::DifferenceBlock> settlement_;
  QPushButton* c1_;
  QPushButton* valider_;
  QPushButton* c4_;

  std::optional<StoredPurchase> purchase_;
  documents::DocumentLines givenBack_;
  documents::DocumentLines added_;
  Kind kind_ = Kind::None;
  ReturnLine entry_;  // the line picked, or the part found
  QString entryName_;
};

}  // namespace purchasing
