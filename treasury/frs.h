#pragma once

#include <vector>

#include "store/tables.h"
#include "treasury/entry_form.h"

class QComboBox;
class QLineEdit;

namespace treasury {

// "Frais": an expense paid by a cash part and a cheque made out to a supplier, stored by
// storeExpense().
class FrsWindow : public EntryForm {
 public:
  explicit FrsWindow(QWidget* parent = nullptr);

 protected:
  void clearEntry() override;
  QWidget* firstBox() const override;
  store::Verdict finish() override;

 private:
  void cashLeft();
  void cashAccountChosen();
  void chequeLeft();
  void debitDateLeft();
  void bankChosen();
  void fillSuppliers();

  QLineEdit* text_;
  QLineEdit* amount_;
  QLineEdit* cash_;
  QComboBox* cashAccount_;
  QLineEdit* cheque_;
  QLineEdit* chequeNumber_;
  QLineEdit* debitDate_;
  QComboBox* bank_;
  QComboBox* payee_;
  std::vector<store::frn> suppliers_;  // the payee list's rows, in list order
};

}  // namespace treasury
