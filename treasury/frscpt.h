#pragma once

#include "treasury/entry_form.h"

class QComboBox;
class QLineEdit;

namespace treasury {

// "Taxes_Compte": a fee a bank charges on one of its accounts, stored by storeBankFee().
class FrscptWindow : public EntryForm {
 public:
  explicit FrscptWindow(QWidget* parent = nullptr);

 protected:
  void clearEntry() override;
  QWidget* firstBox() const override;
  store::Verdict finish() override;

 private:
  QLineEdit* tax_;
  QLineEdit* amount_;
  QComboBox* bank_;
};

}  // namespace treasury
