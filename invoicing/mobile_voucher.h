#pragma once

#include "sales/voucher_window.h"

class QComboBox;

namespace invoicing {

// The vouchers of parts leaving a depot with nobody paying at once: "Bon_Camion" (`boncam`,
// kind 3: a truck) and "Bon_Représentant" (`bonrpr`, kind 4: a representative, then a depot
// that is not a truck). The party and depot, then the line entry from that depot at the
// proposed prices; "Valider", open only while the line table holds a line, stores the voucher
// with sales::storeVoucher() and prints it.
class MobileVoucherWindow : public sales::VoucherWindow {
 protected:
  MobileVoucherWindow(const QString& name, const QString& caption, bool withRepresentative,
                      QWidget* parent);

 private:
  void clearHeader() override;
  void startHeader() override;
  void linesChanged() override;
  sales::VoucherEntry voucher() const override;

  void representativeLeft();
  void depotLeft();
  // The depot chosen, looked up again by its name; 0 when none.
  qint64 chosenDepot() const;

  const bool withRepresentative_;
  QComboBox* representative_ = nullptr;
  QComboBox* depot_;
};

}  // namespace invoicing
