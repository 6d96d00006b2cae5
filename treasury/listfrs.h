#pragma once

#include "treasury/period_form.h"

class QLineEdit;

namespace treasury {

// "Liste_Frais": the total of the expenses of a period, printed on "listfrs". Writes nothing.
class ListfrsWindow : public PeriodForm {
 public:
  explicit ListfrsWindow(QWidget* parent = nullptr);

 protected:
  void clearEntry() override;
  QWidget* firstBox() const override;
  void periodReady() override;
  void print(const QDate& from, const QDate& to) override;
  void finished() override {}  // the print can be repeated

 private:
  QLineEdit* total_;
};

}  // namespace treasury
