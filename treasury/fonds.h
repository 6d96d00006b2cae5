#pragma once

#include "treasury/entry_form.h"

class QComboBox;
class QLineEdit;

namespace treasury {

// "Entrée_Fonds": money brought into any account, stored by storeFundEntry().
class FondsWindow : public EntryForm {
 public:
  explicit FondsWindow(QWidget* parent = nullptr);

 protected:
  void clearEntry() override;
  QWidget* firstBox() const override;
  store::Verdict finish() override;

 private:
  QLineEdit* amount_;
  QComboBox* account_;
  QLineEdit* remark_;
};

}  // namespace treasury
