#pragma once

#include <optional>

#include "sales/sale_cancel.h"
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

// "Retour_Pièces_Vente": parts given back on a stored document (double-click on its line) and
// parts taken in exchange ("Nouvelle pièce"), gathered in two lists a double-click empties of a
// part, then stored at once. On a sale the difference is settled whole, in cash on an account or
// on the client's credit; on a voucher no money moves and the stock moves in the seller's depot.
class ReturnWindow : public ui::Window {
 public:
  enum class Document { Sale, Voucher };

 protected:
  ReturnWindow(const QString& name, Document document, QWidget* parent);
  void start() override;

 private:
  void build();
  QWidget* header();
  void autreFacture();
  void annuler();
  void numberChosen();
  void valider();

  qint64 stockDepot() const;
  bool onSale() const { return document_ == Document::Sale; }

  Document document_;
  ui::FieldChain* chain_;
  QComboBox* numbers_;
  QLineEdit* date_;
  QLineEdit* client_;
  QLineEdit* total_;
  QLineEdit* advance_ = nullptr;
  QLineEdit* cheque_ = nullptr;
  QLineEdit* chequeNumber_ = nullptr;
  QLineEdit* debitDate_ = nullptr;
  QLineEdit* rest_ = nullptr;
  documents::DocumentFrame* frame_;
  QPushButton* autre_;
  QPushButton* valider_;
  QPushButton* annuler_;

  std::optional<SaleToCancel> shown_;
};

}  // namespace sales
