#pragma once

#include "store/decimal.h"
#include "treasury/period_form.h"

namespace treasury {

// "Livre de Caisse": the cash book of all accounts over a period, with the opening balances
// of the cash and bank accounts, printed on "journal" or "journal1". Writes nothing.
class RegWindow : public PeriodForm {
 public:
  explicit RegWindow(QWidget* parent = nullptr);

 protected:
  void start() override;
  void clearEntry() override;
  QWidget* firstBox() const override;
  void print(const QDate& from, const QDate& to) override;

 private:
  store::Decimal wholeBalance_;  // `rbal`: every row of the cash book, read at opening
};

}  // namespace treasury
