#pragma once

#include "treasury/entry_form.h"
#include "treasury/party_list.h"
#include "treasury/pay_store.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace treasury {

// A person paid from an account, up to what he is owed, built twice: "Paiement_Employés"
// (`payemp`, with the month paid) and "Paiement_Représentant" (`payrpr`). storeStaffPayment()
// stores it; "Relevée" prints the person's ledger.
class StaffPaymentWindow : public EntryForm {
 public:
  StaffPaymentWindow(Staff staff, QWidget* parent);

 protected:
  void clearEntry() override;
  QWidget* firstBox() const override;
  void begin() override;
  store::Verdict finish() override;

 private:
  void personChosen();
  void amountLeft();
  void accountChosen();
  void printStatement();

  Staff staff_;
  QComboBox* personBox_;
  PickList<Person> people_;
  QLineEdit* owedBox_;
  QComboBox* month_ = nullptr;  // employees only
  QLineEdit* year_ = nullptr;
  QLineEdit* amount_;
  QComboBox* account_;
  QLineEdit* remark_;
  QPushButton* statement_;
  store::Decimal owed_;
};

class PayempWindow : public StaffPaymentWindow {
 public:
  explicit PayempWindow(QWidget* parent = nullptr) : StaffPaymentWindow(Staff::Employee, parent) {}
};
class PayrprWindow : public StaffPaymentWindow {
 public:
  explicit PayrprWindow(QWidget* parent = nullptr)
      : StaffPaymentWindow(Staff::Representative, parent) {}
};

}  // namespace treasury
