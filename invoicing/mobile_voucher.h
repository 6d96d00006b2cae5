#pragma once

#include <functional>

#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace documents {
class LineEntry;
}  // namespace documents

namespace ui {
class FieldChain;
}  // namespace ui

namespace invoicing {

// The vouchers of parts leaving a depot with nobody paying at once: "Bon_Camion" (`boncam`,
// kind 3: a truck) and "Bon_Représentant" (`bonrpr`, kind 4: a representative, then a depot
// that is not a truck). The party and depot, then the document frame's line entry from that
// depot at the proposed prices; "Valider", open only while the line table holds a line,
// stores the voucher with sales::storeVoucher() and prints it.
class MobileVoucherWindow : public ui::Window {
 protected:
  MobileVoucherWindow(const QString& name, const QString& caption, bool withRepresentative,
                      QWidget* parent);
  void start() override;

 private:
  void build();
  void annuler();
  void autreBon();
  void representativeLeft();
  void depotLeft();
  void linesChanged();
  void valider();
  // The depot chosen, looked up again by its name; 0 when none.
  qint64 chosenDepot() const;

  const bool withRepresentative_;
  ui::FieldChain* chain_;
  QComboBox* representative_ = nullptr;
  QComboBox* depot_;
  documents::LineEntry* lines_;
  QLineEdit* total_;
  QPushButton* c1_;
  QPushButton* valider_;
  QPushButton* c4_;
};

}  // namespace invoicing
