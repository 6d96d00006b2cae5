#pragma once

#include <memory>
#include <optional>

#include "documents/document_lines.h"
#include "sales/sale_cancel.h"
#include "store/tables.h"
#include "ui/grid_model.h"
#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace documents {
class DifferenceBlock;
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
  ~ReturnWindow() override;
  void start() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Entry { None, Return, Addition };

  void build();
  void autreFacture();
  void annuler();
  void numberChosen();
  void documentLineClicked(int row);
  void nouvellePiece();
  void codeLeft();
  void priceLeft();
  void quantityLeft();
  void discountLeft();
  void addToList();
  void listClicked(documents::DocumentLines& list, int row);
  void valider();

  void clearEntry();
  void showLists();
  store::Decimal difference() const;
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
  QTableView* documentGrid_;
  ui::GridModel<CancelLine>* documentModel_;
  QLineEdit* code_;
  QLineEdit* description_;
  QLineEdit* price_;
  QLineEdit* quantity_;
  QLineEdit* discount_;
  QPushButton* add_;
  QTableView* returnedGrid_ = nullptr;
  QTableView* addedGrid_ = nullptr;
  ui::GridModel<documents::DocumentLine>* returnedModel_;
  ui::GridModel<documents::DocumentLine>* addedModel_;
  ui::GridModel<documents::DocumentLine>* idleModel_;
  QLineEdit* returnedTotal_;
  QLineEdit* addedTotal_;
  QLineEdit* difference_;
  QLineEdit* newTotal_;
  std::unique_ptr<documents::DifferenceBlock> settlement_;  // a sale's only
  QPushButton* autre_;
  QPushButton* nouvelle_;
  QPushButton* valider_;
  QPushButton* annuler_;

  std::optional<SaleToCancel> shown_;
  documents::DocumentLines returned_{QStringLiteral("retour"),
                                     documents::LineMerge::ReplaceSamePrice};
  documents::DocumentLines added_{QStringLiteral("renouv"), documents::LineMerge::ReplaceSamePrice};
  Entry entry_ = Entry::None;
  std::optional<store::pce> part_;
  qint64 sold_ = 0;
};

}  // namespace sales
