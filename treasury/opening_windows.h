#pragma once

#include "treasury/entry_form.h"
#include "treasury/party_list.h"

class QComboBox;
class QLineEdit;

namespace treasury {

// A party's opening credit, carried forward once, before any other ledger row:
// "Report_Crédit_Client" (`repcrdcln`) and "Report_Crédit_Fournisseur" (`repcrdfrn`), stored by
// storeOpeningCredit().
class OpeningCreditWindow : public EntryForm {
 public:
  OpeningCreditWindow(Party party, QWidget* parent);

 protected:
  void clearEntry() override;
  QWidget* firstBox() const override;
  void begin() override;
  store::Verdict finish() override;

 private:
  Party party_;
  QComboBox* partyBox_;
  PartyList parties_;
  QLineEdit* amount_;
};

// A cheque held or given before the system was used, carried forward pending: "Report Chèque
// Clients" (`repchcln`) and "Report Chèque Fournisseurs" (`repchfrn`, with its bank), stored by
// storeOpeningCheque().
class OpeningChequeWindow : public EntryForm {
 public:
  OpeningChequeWindow(Party party, QWidget* parent);

 protected:
  void clearEntry() override;
  QWidget* firstBox() const override;
  void begin() override;
  store::Verdict finish() override;

 private:
  Party party_;
  QComboBox* partyBox_;
  PartyList parties_;
  QLineEdit* amount_;
  QLineEdit* number_;
  QLineEdit* debitDate_;
  QComboBox* bank_ = nullptr;  // suppliers only
};

class RepcrdclnWindow : public OpeningCreditWindow {
 public:
  explicit RepcrdclnWindow(QWidget* parent = nullptr)
      : OpeningCreditWindow(Party::Client, parent) {}
};
class RepcrdfrnWindow : public OpeningCreditWindow {
 public:
  explicit RepcrdfrnWindow(QWidget* parent = nullptr)
      : OpeningCreditWindow(Party::Supplier, parent) {}
};
class RepchclnWindow : public OpeningChequeWindow {
 public:
  explicit RepchclnWindow(QWidget* parent = nullptr) : OpeningChequeWindow(Party::Client, parent) {}
};
class RepchfrnWindow : public OpeningChequeWindow {
 public:
  explicit RepchfrnWindow(QWidget* parent = nullptr)
      : OpeningChequeWindow(Party::Supplier, parent) {}
};

}  // namespace treasury
