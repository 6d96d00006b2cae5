#pragma once

#include <functional>
#include <optional>

#include "store/tables.h"
#include "ui/grid_model.h"
#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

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
  // A step of the window: under its guard, its own focus moves running no leave step.
  void run(const std::function<void()>& work);

  void annuler();
  void autreBon();
  void orderChosen();
  void supplierLeft();
  void codePicked();
  void referenceLeft();
  void priceLeft();
  void quantityLeft();
  void addLine();
  void lineChosen(int row);
  void removePart();
  void print();
  void deleteOrder();

  void fillOrders();
  void showOrder();
  void clearLineEntry();
  qint64 number() const;

  ui::FieldChain* chain_;
  QPushButton* autre_;
  QPushButton* annuler_;
  QComboBox* orders_;
  QLineEdit* number_;
  QComboBox* supplier_;
  QLineEdit* reference_;
  QComboBox* codes_;
  QLineEdit* description_;
  QLineEdit* hint_;
  QLineEdit* price_;
  QLineEdit* quantity_;
  QPushButton* add_;
  ui::GridModel<store::bcmd>* lines_;
  QTableView* grid_;
  QPushButton* remove_;
  QLineEdit* total_;
  QPushButton* print_;
  QPushButton* deleteOrder_;

  bool stored_ = false;       // the order on screen has its header
  QString supplierName_;      // as chosen, or as its header keeps it
  std::optional<store::pce> part_;  // the part of the line being entered
};

}  // namespace purchasing
