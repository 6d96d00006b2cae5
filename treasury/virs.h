#pragma once

#include "treasury/entry_form.h"

class QComboBox;
class QLineEdit;

namespace treasury {

// "Virsements": an amount moved from one account to another, stored by storeTransfer().
class VirsWindow : public EntryForm {
 public:
  explicit VirsWindow(QWidget* parent = nullptr);

 protected:
  void clearEntry() override;
  QWidget* firstBox() const override;
  void begin() override;
  store::Verdict finish() override;

 private:
  void sourceChosen();
  void destinationChosen();
  void amountLeft();

  QComboBox* source_;
  QLineEdit* balance_;
  QComboBox* destination_;
  QLineEdit* amount_;
  store::Decimal shownBalance_;
};

}  // namespace treasury
