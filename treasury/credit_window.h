#pragma once

#include "treasury/entry_form.h"
#include "treasury/party_list.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace treasury {

// The payment of a party's credit, built twice: "Crédit_Client" (`crdcln`) and
// "Crédit_Fournisseur" (`crdfrn`). The amount is split into a cash part and a cheque that must
// add up to it; storeCreditPayment() stores it. "Relevée" prints the party's ledger.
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
  void cashLeft();
  void cashAccountChosen();
  void chequeLeft();
  void debitDateLeft();
  void printStatement();

  Party party_;
  QComboBox* partyBox_;
  PartyList parties_;
  QLineEdit* credit_;
  QLineEdit* amount_;
  QLineEdit* remark_;
  QLineEdit* cash_;
  QComboBox* cashAccount_;
  QLineEdit* cheque_;
  QLineEdit* chequeNumber_;
  QLineEdit* debitDate_;
  QComboBox* bank_ = nullptr;  // suppliers only
  QPushButton* statement_;
  store::Decimal owed_;
};

}  // namespace treasury
