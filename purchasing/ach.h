#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "store/tables.h"
#include "ui/window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace documents {
class DocumentFrame;
}  // namespace documents

namespace ui {
class FieldChain;
class PictureFrame;
}  // namespace ui

namespace purchasing {

// Removes every placeholder supplier (named "NOUVEAU", blank identifier) and appends a fresh
// one after the others: the list entry through which a new supplier is typed.
void renewPlaceholderSupplier(store::Database& db);

// "Achat": a supplier's invoice or delivery note, its lines, fees and payment, stored by
// storePurchase() on "Valider". Its header is its own; the lines, fees and payment are the
// document frame's, with the purchase's policies: typed gross prices, the last purchase price
// from the supplier as the hint, a part missing from `pce` added on the spot, money out.
class AchWindow : public ui::Window {
 public:
  explicit AchWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();
  void connectChain();

  void annuler();
  void autreFacture();
  void kindChosen();
  void supplierChosen(int index);
  void newSupplierNameLeft();
  void newSupplierIdLeft();
  void newSupplierOk();
  void documentNumberLeft();
  void documentDateLeft();
  void depotChosen();
  void choosePicture();
  void unknownCode(const QString& code);
  void newPartNameLeft();
  void newPartValider();
  void valider();

  void fillSuppliers();
  void warn(const QString& text);

  ui::FieldChain* chain_;
  QComboBox* kind_;
  QComboBox* supplier_;
  QLineEdit* newName_;
  QLineEdit* newId_;
  QLabel* idLabel_;
  QPushButton* ok_;
  QLineEdit* documentNumber_;
  QLineEdit* documentDate_;
  QComboBox* depot_;
  QPushButton* photo_;
  ui::PictureFrame* picture_;
  documents::DocumentFrame* document_;
  QWidget* panel_;
  QLineEdit* partName_;
  QLineEdit* brand_;
  QLineEdit* series_;
  QLineEdit* model_;
  QComboBox* fuel_;
  QPushButton* partValider_;
  QPushButton* c1_;
  QPushButton* valider_ = nullptr;
  QPushButton* c4_;

  std::vector<store::frn> suppliers_;  // the supplier list's rows, in list order
  std::optional<store::frn> chosenSupplier_;
  bool deliveryNote_ = false;
  QString picturePath_;
};

}  // namespace purchasing
