#pragma once

#include "invoicing/validation_window.h"

namespace invoicing {

// "Valider vente camion": every truck voucher pending when the window opens, of every truck
// and every day, turned into one cash sale. Vouchers stored since are left for the next
// opening.
class ValcamWindow : public ValidationWindow {
 public:
  explicit ValcamWindow(QWidget* parent = nullptr);

 protected:
  void start() override;
  QString question() const override;
  QString cashLabel(qint64 n) const override;
};

}  // namespace invoicing
