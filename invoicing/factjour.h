#pragma once

#include "invoicing/validation_window.h"

class QLineEdit;

namespace invoicing {

// "Facture_Jour": the pending counter vouchers of a chosen day turned into one cash sale on a
// cash account.
class FactjourWindow : public ValidationWindow {
 public:
  explicit FactjourWindow(QWidget* parent = nullptr);

 protected:
  void start() override;
  void startChoice() override;
  void clearChoice() override;
  QString question() const override;
  QString cashLabel(qint64 n) const override;

 private:
  void dayLeft();

  QLineEdit* day_;
};

}  // namespace invoicing
