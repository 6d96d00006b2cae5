#pragma once

#include <vector>

#include "store/decimal.h"
#include "treasury/cash_book_views.h"
#include "treasury/period_form.h"
#include "ui/grid_model.h"

class QComboBox;
class QTableView;

namespace treasury {

// "Registre par compte": one account's cash book over a period, listed with the account's
// balance over all its rows and printed on "regc". Writes nothing.
class RegcWindow : public PeriodForm {
 public:
  explicit RegcWindow(QWidget* parent = nullptr);

 protected:
  void begin() override;
  void clearEntry() override;
  QWidget* firstBox() const override;
  void periodReady() override;
  void print(const QDate& from, const QDate& to) override;

 private:
  void accountChosen();

  QComboBox* account_;
  QLineEdit* balance_;
  QTableView* grid_;
  ui::GridModel<CashBookLine>* lines_;
  qint64 accountId_ = 0;
  store::Decimal accountBalance_;
};

}  // namespace treasury
