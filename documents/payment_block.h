#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QString>
#include <QWidget>

#include "documents/payment.h"
#include "store/decimal.h"
#include "store/payment_posting.h"

class QComboBox;
class QLineEdit;

namespace ui {
class FieldChain;
}  // namespace ui

namespace documents {

// The object names of the payment controls, which differ from one document window to another.
struct PaymentNames {
  QString advance;      // the cash box
  QString cashAccount;  // its cash-account list
  QString cheque;       // the cheque amount
  QString chequeNumber;
  QString debitDate;    // planned debit (money out) or cashing (money in) date
  QString bankAccount;  // the bank list of money out; money in has none
  QString rest = QStringLiteral("reste");
  // The label before the cash-account list; empty: none.
  QString cashAccountLabel = QStringLiteral("Compte ........");
  // The label before the cash box.
  QString advanceLabel = QStringLiteral("Numéraire");
  // Only the cash box, read-only, and its account list are shown (no cheque, no rest): the
  // block is always begun with Split::CashOnly, its first box is the account list, and idle
  // its cash box shows 0. The account list, with its label, goes on the row below the cash
  // box; without a label, beside it.
  bool cashOnly = false;

  static PaymentNames purchase();  // av_acht, lib_cpt, mont_chfrn, num_chfrn, dtdb_chfrn, lib_cpt1
  static PaymentNames sale();      // av_vnt, lib_cpt, mont_chcln, num_chcln, dtdb_chcln
};

// What a document window may change in the payment chain.
struct PaymentRules {
  // Shown when cash is to be received and there is no cash account; empty shows nothing.
  QString noCashAccount;
};

// The payment chain of a document window: the cash advance and its cash account, the cheque
// with its number and planned date (after today), for money out its bank account, and the
// rest, shown read-only. Money out (purchases) checks the funds of the cash account when its
// list is left; money in (sales) never checks anything.
//
// Leaving a payment box withdraws the storing button and disables the boxes after it until
// the chain is completed again, so what is stored is always what the chain accepted. A refused
// amount or date keeps the focus when left onward, never when left backward: the boxes before
// it stay in reach, and reopening the chain on a smaller total empties the amounts it can no
// longer take, so no entry is ever stuck.
class PaymentBlock : public QWidget {
 public:
  // `ready` is told whether the storing button may be enabled.
  PaymentBlock(store::MoneyDirection direction, PaymentNames names, ui::FieldChain& chain,
               std::function<void(bool)> ready, QWidget* parent = nullptr);

  // How the total may be split.
  enum class Split {
    Free,      // cash, a cheque typed, the rest on credit
    CashOnly,  // wholly in cash (a walk-in client of a sale)
    // A cash part, the cheque forced to what it leaves (typed only without cash, up to the
    // total): an expense.
    ChequePaysRest,
    // As ChequePaysRest, and without cash the cheque must be the whole total: cash + cheque is
    // always the total (a credit payment).
    Whole,
  };

  void setRules(PaymentRules rules) { rules_ = std::move(rules); }

  // Opens the chain on a total (the fees box was left): the advance box is enabled and the
  // rest shows total − (advance + cheque). CashOnly puts the whole total in the cash box,
  // disabled, and goes to the cash-account list.
  void begin(const store::Decimal& total, Split split = Split::Free);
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
  // Refuses the value of the box being left: the message once for a value, the focus back to
  // correct it when left onward.
  void refuse(QLineEdit* box, const QString& text);
  void advanceLeft();
  void cashAccountLeft();
  void chequeLeft();
  void chequeNumberLeft();
  void debitDateLeft();
  void bankAccountLeft();

  store::MoneyDirection direction_;
  PaymentRules rules_;
  ui::FieldChain& chain_;
  std::function<void(bool)> ready_;
  store::Decimal total_;
  // The cash account and advance the funds check last refused: told once, not at every leave.
  std::optional<std::pair<QString, store::Decimal>> fundsRefused_;
  // The box and value last refused: told once, not again each time it is left unchanged.
  std::optional<std::pair<QLineEdit*, QString>> refused_;
  Split split_ = Split::Free;
  QLineEdit* advance_;
  QComboBox* cashAccount_;
  QLineEdit* cheque_;
  QLineEdit* chequeNumber_;
  QLineEdit* debitDate_;
  QComboBox* bankAccount_ = nullptr;  // money out only
  QLineEdit* rest_;
  bool cashOnly_;
};

// `lib_cpt` of the accounts of a kind (store::kCashAccount, store::kBankAccount), ascending.
QStringList accountNames(const QString& kind);

}  // namespace documents
