#pragma once

#include "invoicing/validation_window.h"

class QComboBox;
class QLineEdit;

namespace invoicing {

// "Valider vente représentant": the pending vouchers of a chosen representative turned into
// one cash sale, with his commission at the rate typed after "FIN". Choosing another
// representative loads his vouchers and withdraws the rate, the cash and the account.
class ValrprWindow : public ValidationWindow {
 public:
  explicit ValrprWindow(QWidget* parent = nullptr);

 protected:
  void start() override;
  void startChoice() override;
  void clearChoice() override;
  void afterFin() override;
  QString question() const override;
  QString cashLabel(qint64 n) const override;
  std::optional<Commission> commission() const override;
  std::optional<QString> representativeName() const override;

 private:
  void representativeChosen();
  void rateLeft();
  // The first representative of the name chosen, looked up now.
  std::optional<store::rpr> chosen() const;

  QComboBox* representative_;
  QLineEdit* rate_;
  store::rpr loaded_;     // whose vouchers are loaded
  int loadedIndex_ = -1;  // his place in the list
};

}  // namespace invoicing
