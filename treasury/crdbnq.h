#pragma once

#include "treasury/entry_form.h"

class QComboBox;
class QLineEdit;

namespace treasury {

// "Crédit_Banque" (`crdbnq`): a loan granted by a bank, once per bank account, stored by
// storeLoan().
class CrdbnqWindow : public EntryForm {
 public:
  explicit CrdbnqWindow(QWidget* parent = nullptr);

 protected:
  void clearEntry() override;
  QWidget* firstBox() const override;
  store::Verdict finish() override;

 private:
  void bankChosen();

  QLineEdit* amount_;
  QComboBox* bank_;
  QLineEdit* start_;
  QLineEdit* end_;
  QLineEdit* instalment_;
  QLineEdit* count_;
};

}  // namespace treasury
