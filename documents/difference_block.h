#pragma once

#include <functional>

#include <QString>

#include "store/decimal.h"
#include "store/payment_posting.h"
#include "store/refusal.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class FieldChain;
class Window;
}  // namespace ui

namespace documents {

// How a return's difference is settled, as the block holds it.
struct DifferenceSettlement {
  bool onCredit = false;
  store::Decimal cash;  // 0 on credit
  QString account;      // empty on credit
};

// The object names of the block's controls.
struct DifferenceNames {
  QString cash;
  QString account = QStringLiteral("lib_cpt");
  QString credit;
};

// The settlement of the difference of a changed stored document: cash equal to the whole
// difference on any account, or the whole difference on the party's credit
// ("Exploiter le montant au crédit"). The controls are the window's children; the window
// places them. The checks are the rules' (documents/difference_settlement.h).
//
// The chain: the cash box left at the difference offers every account; an account chosen is
// checked for the funds when the shop pays; the credit button puts 0 in the cash box and
// asks `creditCheck`. A change of the lines withdraws what was settled.
class DifferenceBlock {
 public:
  // `ready` is told whether the storing button may be enabled (and then takes the focus).
  DifferenceBlock(store::MoneyDirection document, const DifferenceNames& names, ui::Window& window,
                  ui::FieldChain& chain, std::function<void(bool)> ready);

  // The difference being settled (new total − old total).
  std::function<store::Decimal()> difference;
  // The party's credit check for the credit route; nothing when it may take the difference.
  std::function<store::Verdict()> creditCheck;

  QLineEdit* cashBox() const { return cash_; }
  QComboBox* accountList() const { return account_; }
  QPushButton* creditButton() const { return credit_; }

  // A document is shown: the cash box opens.
  void open();
  // The lines changed: what was settled is withdrawn; the credit button opens once a line was
  // added.
  void linesChanged(bool anyLineAdded);
  // Everything emptied and disabled.
  void reset();

  DifferenceSettlement settlement() const;

 private:
  void withdraw();
  void cashLeft();
  void accountChosen();
  void creditChosen();

  store::MoneyDirection document_;
  ui::Window& window_;
  ui::FieldChain& chain_;
  std::function<void(bool)> ready_;
  QLineEdit* cash_;
  QComboBox* account_;
  QPushButton* credit_;
  bool onCredit_ = false;
};

}  // namespace documents
