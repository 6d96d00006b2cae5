#pragma once

#include "treasury/entry_form.h"
#include "treasury/party_list.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace documents {
class PaymentBlock;
}

namespace treasury {

// The payment of a party's credit, built twice: "Crédit_Client" (`crdcln`) and
// "Crédit_Fournisseur" (`crdfrn`). The amount is split into a cash part and a cheque that must
// add up to it (the documents' payment block, Split::Whole); storeCreditPayment() stores it.
// "Relevée" prints the party's ledger.
class CreditWindow : public EntryForm {
 public:
  CreditWindow(Party party, QWidget* parent);

 protected:
  void clearEntry() override;
  QWidget* firstBox() const override;
  void begin() override;
  store::Verdict finish() override;

 private:
  void partyChosen();
  void amountLeft();
  void printStatement();

  Party party_;
  QComboBox* partyBox_;
  PartyList parties_;
  QLineEdit* credit_;
  QLineEdit* amount_;
  QLineEdit* remark_;
  documents::PaymentBlock* payment_;
  QPushButton* statement_;
  store::Decimal owed_;
};

}  // namespace treasury
