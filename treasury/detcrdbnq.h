#pragma once

#include <optional>

#include "treasury/entry_form.h"
#include "treasury/loan_store.h"
#include "ui/grid_model.h"

class QComboBox;
class QLineEdit;
class QTableView;

namespace treasury {

// "Crédit_Banque" (`detcrdbnq`): one instalment of a loan chosen in the list, for a month and
// a year, stored by storeInstalment().
class DetcrdbnqWindow : public EntryForm {
 public:
  explicit DetcrdbnqWindow(QWidget* parent = nullptr);

 protected:
  void start() override;
  void clearEntry() override;
  QWidget* firstBox() const override;
  store::Verdict finish() override;

 private:
  void loanChosen(int row);
  void fillLoans();

  QTableView* grid_;
  ui::GridModel<LoanState>* loans_;
  QLineEdit* principal_;
  QLineEdit* bank_;
  QLineEdit* start_;
  QLineEdit* end_;
  QLineEdit* instalment_;
  QLineEdit* count_;
  QLineEdit* remaining_;
  QComboBox* month_;
  QLineEdit* year_;
  std::optional<store::crdbnq> loan_;
};

}  // namespace treasury
