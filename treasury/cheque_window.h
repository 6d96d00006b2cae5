#pragma once

#include <optional>

#include "treasury/entry_form.h"
#include "treasury/party_list.h"
#include "ui/grid_model.h"

class QComboBox;
class QLineEdit;
class QTableView;

namespace treasury {

// The settlement of one pending cheque chosen in the party's grid, built twice:
// "Chèques_Client" (`chcln`, cashed into any account) and "Chèques_Fournisseur" (`chfrn`,
// debited from the cheque's own bank). storeChequeSettlement() stores it.
class ChequeWindow : public EntryForm {
 public:
  ChequeWindow(Party party, QWidget* parent);

 protected:
  void clearEntry() override;
  QWidget* firstBox() const override;
  void begin() override;
  store::Verdict finish() override;

 private:
  void partyChosen();
  void chequeChosen(int row);

  Party party_;
  QComboBox* partyBox_;
  PartyList parties_;
  QTableView* grid_;
  ui::GridModel<PendingCheque>* cheques_;
  QLineEdit* amount_;
  QComboBox* account_ = nullptr;  // clients: the account cashed into
  QLineEdit* bank_ = nullptr;     // suppliers: the cheque's bank, shown
  QLineEdit* date_;
  std::optional<PendingCheque> cheque_;
};

}  // namespace treasury
