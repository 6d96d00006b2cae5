#pragma once

#include <optional>
#include <vector>

#include "purchasing/document_lines.h"
#include "store/tables.h"
#include "ui/grid_model.h"
#include "ui/window.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace ui {
class FieldChain;
class PictureFrame;
}  // namespace ui

namespace purchasing {

class PaymentBlock;

// Removes every placeholder supplier (named "NOUVEAU", blank identifier) and appends a fresh
// one after the others: the list entry through which a new supplier is typed.
void renewPlaceholderSupplier(store::Database& db);

// "Achat": a supplier's invoice or delivery note, its lines, fees and payment, stored by
// storePurchase() on "Valider".
class AchWindow : public ui::Window {
 public:
  explicit AchWindow(QWidget* parent = nullptr);

  bool entryInProgress() const override { return entering_; }

 protected:
  void start() override;

 private:
  void build();
  void connectChain();
  void act(const std::function<void()>& work);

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
  void choiceMade(int option);
  void referencePicked();
  void referenceLeft();
  void barcodeLeft();
  void takePart(const store::pce& part, bool withHint);
  void newPartNameLeft();
  void newPartValider();
  void priceLeft();
  void quantityLeft();
  void discountLeft();
  void addLine();
  void lineDoubleClicked(int row);
  void removePart();
  void finish();
  void feesLeft();
  void valider();

  void fillSuppliers();
  void showLines();
  void clearLineEntry();
  void showTotal(const store::Decimal& total);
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
  QButtonGroup* choice_;
  QRadioButton* byReference_;
  QRadioButton* byBarcode_;
  QLineEdit* reference_;
  QComboBox* references_;
  QLineEdit* barcode_;
  QLineEdit* description_;
  QLineEdit* hint_;
  QLineEdit* price_;
  QLineEdit* quantity_;
  QLineEdit* discount_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* fin_;
  QTableView* grid_;
  ui::GridModel<factacht>* idleModel_;
  ui::GridModel<factacht>* linesModel_;
  QLineEdit* total_;
  QLineEdit* fees_;
  PaymentBlock* payment_;
  QWidget* panel_;
  QLineEdit* partName_;
  QLineEdit* brand_;
  QLineEdit* series_;
  QLineEdit* model_;
  QComboBox* fuel_;
  QPushButton* partValider_;
  QPushButton* c1_;
  QPushButton* c2_ = nullptr;
  QPushButton* c4_;

  DocumentLines lines_;
  std::vector<store::frn> suppliers_;  // the supplier list's rows, in list order
  std::optional<store::frn> chosenSupplier_;
  std::optional<store::pce> part_;  // the part of the line being entered
  QString selectedCode_;            // the line taken back by a double-click
  bool deliveryNote_ = false;
  bool entering_ = false;  // from "Autre Facture" to "Annuler" or the storing
  QString picturePath_;
};

}  // namespace purchasing
