#pragma once

#include "treasury/balance_sheet.h"
#include "ui/window.h"

namespace treasury {

// "Bilan" (`inv`): the balance sheet, computed once when the window opens and printed on
// "BILAN" with the accounts. Writes nothing.
class InvWindow : public ui::Window {
 public:
  explicit InvWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void print();

  BalanceSheet figures_;
};

}  // namespace treasury
