#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "purchasing/purchase_store.h"
#include "store/decimal.h"

class QComboBox;
class QLineEdit;

namespace ui {
class FieldChain;
}  // namespace ui

namespace purchasing {

// The payment chain of a document window: the cash advance and its cash account (funds
// checked when the list is left), the cheque with its number, expected debit date (after
// today) and bank account, and the rest, shown read-only. Its controls are `av_acht`,
// `lib_cpt`, `mont_chfrn`, `num_chfrn`, `dtdb_chfrn`, `lib_cpt1` and `reste`.
//
// Leaving a payment box withdraws the storing button and disables the boxes after it until
// the chain is completed again, so what is stored is always what the chain accepted.
class PaymentBlock : public QWidget {
 public:
  // `ready` is told whether the storing button may be enabled.
  PaymentBlock(ui::FieldChain& chain, std::function<void(bool)> ready, QWidget* parent = nullptr);

  // Opens the chain on a total (the fees box was left): the advance box is enabled and the
  // rest shows total − (advance + cheque).
  void begin(const store::Decimal& total);
  // Disables every box and withdraws the storing button; the values stay.
  void withdraw();
  // Empties and disables every box.
  void reset();

  // The boxes' values, `total` the total the chain was opened on; an account is empty while
  // its list is.
  Payment payment() const;
  QWidget* firstBox() const;

 private:
  store::Decimal advance() const;
  store::Decimal cheque() const;
  void showRest();
  void offerAccounts(QComboBox* list, const QString& kind);
  void disableAfter(int step);
  void advanceLeft();
  void cashAccountLeft();
  void chequeLeft();
  void chequeNumberLeft();
  void debitDateLeft();
  void bankAccountLeft();

  ui::FieldChain& chain_;
  std::function<void(bool)> ready_;
  store::Decimal total_;
  QLineEdit* advance_;
  QComboBox* cashAccount_;
  QLineEdit* cheque_;
  QLineEdit* chequeNumber_;
  QLineEdit* debitDate_;
  QComboBox* bankAccount_;
  QLineEdit* rest_;
};

// `lib_cpt` of the accounts of a kind ("NUMERAIRE", "BANQUE"), in ascending order.
QStringList accountNames(const QString& kind);

}  // namespace purchasing
