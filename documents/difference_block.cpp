/*
 * Settles the difference of a changed document by one of two routes. Leaving the cash box fills
 * the account list, and choosing an account checks the funds; the credit button skips both. Each
 * step first takes back the last approval through ready_, and only the end of a route gives it
 * again. onCredit_ records an approved credit route, and settlement() reads it to decide whether
 * the boxes count. `difference` must be set before the cash box is left, since it is called
 * without a test.
 */
#include "documents/difference_block.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "documents/difference_settlement.h"
#include "store/lookups.h"
#include "store/tables.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/validators.h"
#include "ui/window.h"

namespace documents {

DifferenceBlock::DifferenceBlock(store::MoneyDirection document, const DifferenceNames& names,
                                 ui::Window& window, ui::FieldChain& chain,
                                 std::function<void(bool)> ready)
    : document_(document), window_(window), chain_(chain), ready_(std::move(ready)) {
  cash_ = ui::textBox(&window, names.cash.toLatin1().constData());
  cash_->setValidator(ui::moneyValidator(cash_));
  cash_->setAlignment(Qt::AlignRight);
  account_ = ui::listBox(&window, names.account.toLatin1().constData());
  credit_ = ui::namedButton(&window, names.credit.toLatin1().constData(),
                            QStringLiteral("Exploiter le montant au crédit"));
  chain_.onLeave(cash_, [this] { cashLeft(); });
  window_.onChoice(account_, [this] { accountChosen(); });
  window_.onClick(credit_, [this] { creditChosen(); });
}

void DifferenceBlock::open() { cash_->setEnabled(true); }

void DifferenceBlock::linesChanged(bool anyLineAdded) {
  withdraw();
  if (anyLineAdded) credit_->setEnabled(true);
}

void DifferenceBlock::reset() {
  chain_.quietly([this] {
    withdraw();
    cash_->setEnabled(false);
    credit_->setEnabled(false);
  });
}

void DifferenceBlock::withdraw() {
  onCredit_ = false;
  cash_->clear();
  account_->clear();
  account_->setEnabled(false);
  ready_(false);
}

void DifferenceBlock::cashLeft() {
  onCredit_ = false;
  account_->clear();
  account_->setEnabled(false);
  ready_(false);
  const store::Decimal cash = ui::numberOf(cash_->text()).value_or(0);
  const store::Decimal owed = owedOf(difference());
  if (cash > owed) {
    // cash > owed means the amounts differ, so the verdict holds a refusal and can be
    // dereferenced. For a difference of -120, owed is 120: 150 is refused, 100 returns silently
    // with the list closed, 120 fills the list.
    window_.showRefusal(*cashAmountRefusal(difference(), cash));
    chain_.holdFocusOnward();
    return;
  }
  if (cash < owed) return;
  ui::data().open<store::cpt>().forEach({}, [&](qint64, const store::cpt& c) {
    account_->addItem(c.lib_cpt.trimmed());
    return true;
  });
  // Qt selects the first item added to an empty list; -1 undoes that, so an account has to be
  // picked.
  account_->setCurrentIndex(-1);
  account_->setEnabled(true);
  account_->setFocus();
}

void DifferenceBlock::accountChosen() {
  onCredit_ = false;
  ready_(false);
  if (account_->currentIndex() < 0) return;
  auto& db = ui::data();
  const qint64 id = store::idByName(db.open<store::cpt>(), &store::cpt::lib_cpt,
                                    &store::cpt::id_cpt, account_->currentText());
  if (auto refused = cashFundsRefusal(db.open<store::reg>(), id, document_, difference(),
                                      ui::numberOf(cash_->text()).value_or(0))) {
    window_.showRefusal(*refused);
    return;
  }
  ready_(true);
}

void DifferenceBlock::creditChosen() {
  withdraw();
  // Follows withdraw(), which empties the box. onCredit_ stays false until the check passes, so a
  // refusal leaves nothing settled.
  ui::setNumber(cash_, store::Decimal(0), 2);
  if (creditCheck) {
    if (auto refused = creditCheck()) {
      window_.showRefusal(*refused);
      return;
    }
  }
  onCredit_ = true;
  ready_(true);
}

DifferenceSettlement DifferenceBlock::settlement() const {
  if (onCredit_) return {true, store::Decimal(0), QString()};
  return {false, ui::numberOf(cash_->text()).value_or(0), account_->currentText()};
}

}  // namespace documents
