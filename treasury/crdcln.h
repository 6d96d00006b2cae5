#pragma once

#include "treasury/credit_window.h"

namespace treasury {

// "Crédit_Client": a client pays off his credit.
class CrdclnWindow : public CreditWindow {
 public:
  explicit CrdclnWindow(QWidget* parent = nullptr) : CreditWindow(Party::Client, parent) {}
};

// "Crédit_Fournisseur": the shop pays off what it owes a supplier.
class CrdfrnWindow : public CreditWindow {
 public:
  explicit CrdfrnWindow(QWidget* parent = nullptr) : CreditWindow(Party::Supplier, parent) {}
};

}  // namespace treasury
