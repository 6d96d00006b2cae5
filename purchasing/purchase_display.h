#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace purchasing {

struct StoredPurchase;

// The head of the windows that change a stored purchase: the number list "Numéro Facture" and
// the read-only boxes of the purchase's date, supplier, total, advance, cheque and rest.
class PurchaseDisplay : public QWidget {
 public:
  explicit PurchaseDisplay(QWidget* parent);

  // The list `num_acht`: every purchase number in table order, cancelled ones included.
  QComboBox* numbers() const { return numbers_; }
  void fillNumbers();
  // The number chosen in the list; 0 when none.
  qint64 chosenNumber() const;

  void show(const StoredPurchase& purchase);
  // Empties every box and the list's choice.
  void clear();

 private:
  QComboBox* numbers_;
  QLineEdit* date_;
  QLineEdit* supplier_;
  QLineEdit* total_;
  QLineEdit* advance_;
  QLineEdit* cheque_;
  QLineEdit* chequeNumber_;
  QLineEdit* debitDate_;
  QLineEdit* rest_;
};

}  // namespace purchasing
