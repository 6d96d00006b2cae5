#pragma once

#include "treasury/cheque_window.h"

namespace treasury {

// "Chèques_Client": a client's cheque cashed into an account.
class ChclnWindow : public ChequeWindow {
 public:
  explicit ChclnWindow(QWidget* parent = nullptr) : ChequeWindow(Party::Client, parent) {}
};

// "Chèques_Fournisseur": a cheque given to a supplier debited from its bank.
class ChfrnWindow : public ChequeWindow {
 public:
  explicit ChfrnWindow(QWidget* parent = nullptr) : ChequeWindow(Party::Supplier, parent) {}
};

}  // namespace treasury
