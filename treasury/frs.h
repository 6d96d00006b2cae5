#pragma once

#include <vector>

#include "store/tables.h"
#include "treasury/entry_form.h"

class QComboBox;
class QLineEdit;

namespace documents {
class PaymentBlock;
}

namespace treasury {

// "Frais": an expense paid by a cash part and a cheque made out to a supplier, stored by
// storeExpense(). The payment is the documents' payment block, its cheque paying what the cash
// part leaves.
class FrsWindow : public EntryForm {
 public:
  explicit FrsWindow(QWidget* parent = nullptr);

 protected:
  void clearEntry() override;
  QWidget* firstBox() const override;
  store::Verdict finish() override;

 private:
  void paymentReady(bool ready);
  void fillSuppliers();

  QLineEdit* text_;
  QLineEdit* amount_;
  documents::PaymentBlock* payment_;
  QComboBox* payee_;
  std::vector<store::frn> suppliers_;  // the payee list's rows, in list order
};

}  // namespace treasury
