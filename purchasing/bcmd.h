#pragma once

#include <functional>

#include "store/decimal.h"
#include "store/refusal.h"
#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace documents {
class LinesFrame;
struct DocumentLine;
}  // namespace documents

namespace ui {
class FieldChain;
}  // namespace ui

namespace purchasing {

// "Bon de commande": purchase orders to a supplier, each line stored the moment ">>" adds it,
// printed ("bcmd") as often as wanted, called back by number, trimmed or deleted whole.
class BcmdWindow : public ui::Window {
 public:
  explicit BcmdWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();

  void annuler();
  void autreBon();
  void orderChosen();
  void supplierLeft();
  store::Verdict storeLine(const documents::DocumentLine& line);
  // The order's total as stored; the print is offered while it has lines.
  store::Decimal storedTotal();
  void print();
  void deleteOrder();

  void fillOrders();
  qint64 number() const;

  ui::FieldChain* chain_;
  QPushButton* autre_;
  QPushButton* annuler_;
  QComboBox* orders_;
  QLineEdit* number_;
  QComboBox* supplier_;
  documents::LinesFrame* lines_;
  QPushButton* print_;
  QPushButton* deleteOrder_;

  bool stored_ = false;   // the order on screen has its header
  QString supplierName_;  // as chosen, or as its header keeps it
};

}  // namespace purchasing
