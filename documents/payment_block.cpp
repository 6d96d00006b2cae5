#include "documents/payment_block.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "store/cash_book.h"
#include "store/clock.h"
#include "store/error.h"
#include "store/lookups.h"
#include "store/tables.h"
#include "store/text.h"
#include "store/words.h"
#include "ui/boxes.h"
#include "ui/date_box.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/list_box.h"
#include "ui/prompts.h"
#include "ui/validators.h"
#include "ui/window.h"

namespace documents {

namespace {

QLineEdit* moneyBox(const QString& name, QWidget* parent, bool readOnly) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  if (readOnly) {
    ui::makeShownMoneyBox(box);
  } else {
    ui::makeMoneyBox(box);
  }
  return box;
}

QString shown(const store::Decimal& amount) { return store::numberText(amount, 2); }

}  // namespace

PaymentNames PaymentNames::purchase() {
  return {QStringLiteral("av_acht"),   QStringLiteral("lib_cpt"),    QStringLiteral("mont_chfrn"),
          QStringLiteral("num_chfrn"), QStringLiteral("dtdb_chfrn"), QStringLiteral("lib_cpt1")};
}

// The bank list has no name here: the constructor reads names.bankAccount for MoneyDirection::Out
// alone.
PaymentNames PaymentNames::sale() {
  return {QStringLiteral("av_vnt"),    QStringLiteral("lib_cpt"),    QStringLiteral("mont_chcln"),
          QStringLiteral("num_chcln"), QStringLiteral("dtdb_chcln"), QString()};
}

QStringList accountNames(const QString& kind) {
  QStringList names;
  ui::data().open<store::cpt>().forEach(store::where(&store::cpt::vnt_cpt, kind),
                                        [&](qint64, const store::cpt& c) {
                                          names << c.lib_cpt;
                                          return true;
                                        });
  std::sort(names.begin(), names.end());
  return names;
}

PaymentBlock::PaymentBlock(store::MoneyDirection direction, PaymentNames names,
                           ui::FieldChain& chain, std::function<void(bool)> ready, QWidget* parent)
    : QWidget(parent), direction_(direction), chain_(chain), ready_(std::move(ready)) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  auto label = [&](const QString& text, int row, int column) {
    grid->addWidget(new QLabel(text, this), row, column);
  };
  advance_ = moneyBox(names.advance, this, names.cashOnly);
  cashAccount_ = new ui::ListBox(this);
  cashAccount_->setObjectName(names.cashAccount);
  cheque_ = moneyBox(names.cheque, this, false);
  chequeNumber_ = new QLineEdit(this);
  chequeNumber_->setObjectName(names.chequeNumber);
  ui::makeTextBox(chequeNumber_, 20);
  debitDate_ = new QLineEdit(this);
  debitDate_->setObjectName(names.debitDate);
  ui::makeDateBox(debitDate_);
  if (direction_ == store::MoneyDirection::Out) {
    bankAccount_ = new ui::ListBox(this);
    bankAccount_->setObjectName(names.bankAccount);
  }
  rest_ = moneyBox(names.rest, this, true);

  cashOnly_ = names.cashOnly;
  if (cashOnly_) {
    label(names.advanceLabel, 0, 0);
    grid->addWidget(advance_, 0, 1);
    label(QStringLiteral("DHS"), 0, 2);
    if (names.cashAccountLabel.isEmpty()) {
      grid->addWidget(cashAccount_, 0, 3);
    } else {
      label(names.cashAccountLabel, 1, 0);
      grid->addWidget(cashAccount_, 1, 1);
    }
    for (QWidget* unused :
         std::initializer_list<QWidget*>{cheque_, chequeNumber_, debitDate_, rest_})
      unused->hide();
    // The account shown counts as chosen when the list is left: Tab on it reaches the storing
    // button.
    chain_.onChoice(
        cashAccount_, [this] { cashAccountLeft(); }, ui::FieldChain::Leaving::Chooses);
  } else {
    // One column of label, box and unit, in the order of the chain: narrow enough to stand
    // beside the lines of a document on a small screen.
    int row = 0;
    auto add = [&](const QString& text, QWidget* box, bool inDhs) {
      if (!text.isEmpty()) label(text, row, 0);
      grid->addWidget(box, row, 1);
      if (inDhs) label(QStringLiteral("DHS"), row, 2);
      ++row;
    };
    add(names.advanceLabel, advance_, true);
    add(names.cashAccountLabel, cashAccount_, false);
    label(QStringLiteral("Chèque"), row++, 0);
    add(QStringLiteral("Montant"), cheque_, true);
    add(QStringLiteral("N°"), chequeNumber_, false);
    add(QStringLiteral("Date débit prévu"), debitDate_, false);
    if (bankAccount_) add(QStringLiteral("Banque ........"), bankAccount_, false);
    add(QStringLiteral("Reste"), rest_, true);
    grid->setColumnStretch(3, 1);
    chain_.onLeave(cashAccount_, [this] { cashAccountLeft(); });
  }

  chain_.onLeave(advance_, [this] { advanceLeft(); });
  chain_.onLeave(cheque_, [this] { chequeLeft(); });
  chain_.onLeave(chequeNumber_, [this] { chequeNumberLeft(); });
  chain_.onLeave(debitDate_, [this] { debitDateLeft(); });
  if (bankAccount_) chain_.onLeave(bankAccount_, [this] { bankAccountLeft(); });
  reset();
}

QWidget* PaymentBlock::firstBox() const {
  if (cashOnly_) return cashAccount_;
  return advance_;
}

// An empty box, or text that is no number, counts as 0.
store::Decimal PaymentBlock::advance() const { return ui::numberOf(advance_->text()).value_or(0); }
store::Decimal PaymentBlock::cheque() const { return ui::numberOf(cheque_->text()).value_or(0); }

void PaymentBlock::showRest() { rest_->setText(shown(store::restOf(payment()))); }

// Fills the list with the accounts of the kind, the last one chosen, and moves to it; leaves
// it empty and disabled when there is none.
void PaymentBlock::offerAccounts(QComboBox* list, const QString& kind) {
  list->clear();
  const QStringList names = accountNames(kind);
  if (names.isEmpty()) {
    if (kind == store::kCashAccount && !rules_.noCashAccount.isEmpty())
      ui::showRefusal(this, store::warning(rules_.noCashAccount));
    return;
  }
  list->addItems(names);
  list->setCurrentIndex(static_cast<int>(names.size()) - 1);
  list->setEnabled(true);
  list->setFocus();
}

void PaymentBlock::begin(const store::Decimal& total, Split split) {
  total_ = total;
  split_ = split;
  refused_.reset();
  disableAfter(0);
  // An earlier change (lower fees, a line removed) may leave amounts the new total cannot
  // take: they are emptied, to be entered again, instead of being refused whatever is typed.
  if (advance() > total) advance_->clear();
  if (advance() + cheque() > total) cheque_->clear();
  if (split == Split::CashOnly) {
    ui::setNumber(advance_, total, 2);
    cheque_->clear();
    showRest();
    offerAccounts(cashAccount_, store::kCashAccount);
    return;
  }
  advance_->setEnabled(true);
  showRest();
}

// The typed values stay in their boxes; only the enabling and the storing button are taken back.
void PaymentBlock::withdraw() { disableAfter(0); }

void PaymentBlock::reset() {
  chain_.quietly([this] {
    total_ = store::Decimal(0);
    fundsRefused_.reset();
    refused_.reset();
    advance_->clear();
    if (cashOnly_) ui::setNumber(advance_, {}, 2);
    cashAccount_->clear();
    cheque_->clear();
    chequeNumber_->clear();
    debitDate_->clear();
    if (bankAccount_) bankAccount_->clear();
    rest_->clear();
    disableAfter(0);
  });
}

// Steps: 1 advance, 2 cash account, 3 cheque, 4 number, 5 date, 6 bank account. Disables the
// boxes after `step` and withdraws the storing button.
void PaymentBlock::disableAfter(int step) {
  QWidget* boxes[] = {advance_, cashAccount_, cheque_, chequeNumber_, debitDate_, bankAccount_};
  // A cash-only block's cash box is only shown: it stays enabled.
  for (int i = cashOnly_ ? std::max(step, 1) : step; i < 6; ++i) {
    if (boxes[i]) boxes[i]->setEnabled(false);
  }
  ready_(false);
}

// Reads the boxes as they stand and checks nothing; the handlers have done the checking by the
// time ready_(true) is called.
Payment PaymentBlock::payment() const {
  Payment p;
  p.advance = advance();
  p.cashAccount = cashAccount_->currentText();
  p.cheque = cheque();
  p.chequeNumber = chequeNumber_->text();
  // An empty or unreadable date becomes a null QDate.
  p.debitDate = ui::dateIn(debitDate_).date.value_or(QDate());
  if (bankAccount_) p.bankAccount = bankAccount_->currentText();
  p.total = total_;
  return p;
}

void PaymentBlock::refuse(QLineEdit* box, const QString& text) {
  // Said each time the box is left onward; going back past a value already refused, not again.
  const std::pair tried{box, box->text()};
  if (chain_.onward() || refused_ != tried) {
    refused_ = tried;
    ui::showRefusal(this, store::warning(text));
  }
  // Left with Tab or Enter the focus stays to correct the amount; Shift+Tab or a click still
  // reach the boxes before it (the fees, the cash), whose change may make it right.
  chain_.holdFocusOnward();
}

void PaymentBlock::advanceLeft() {
  disableAfter(1);
  const store::Decimal a = advance();
  // The cash comes first: only the total bounds it. A cheque it no longer leaves room for is
  // emptied, to be entered again after it.
  const bool forced = split_ == Split::ChequePaysRest || split_ == Split::Whole;
  if (a > total_) return refuse(advance_, kBadAmount);
  refused_.reset();
  if (a + cheque() > total_) cheque_->clear();
  if (a > 0) {
    showRest();
    offerAccounts(cashAccount_, store::kCashAccount);
    return;
  }
  cashAccount_->clear();
  if (forced) cheque_->clear();
  cheque_->setEnabled(true);
  showRest();
}

void PaymentBlock::cashAccountLeft() {
  disableAfter(2);
  if (cashAccount_->count() == 0) return;
  if (direction_ == store::MoneyDirection::Out) {
    auto& db = ui::data();
    const qint64 id = store::idByName(db.open<store::cpt>(), &store::cpt::lib_cpt,
                                      &store::cpt::id_cpt, cashAccount_->currentText());
    if (auto refused =
            store::checkFunds(db.open<store::reg>(), id, advance(), store::FundsMessage::Account)) {
      const std::pair tried{cashAccount_->currentText(), advance()};
      if (fundsRefused_ != tried) {
        fundsRefused_ = tried;
        ui::showRefusal(this, *refused);
        chain_.holdFocusOnward();
      }
      return;
    }
  }
  fundsRefused_.reset();
  if (split_ == Split::ChequePaysRest || split_ == Split::Whole) {
    // The cheque pays the rest and is not typed; with the whole total in cash there is none.
    const store::Decimal rest = total_ - advance();
    ui::setNumber(cheque_, rest, 2);
    showRest();
    if (rest > 0) {
      chequeNumber_->setEnabled(true);
      chequeNumber_->setFocus();
    } else {
      ready_(true);
    }
    return;
  }
  showRest();
  if (split_ == Split::Free && advance() < total_) {
    cheque_->setEnabled(true);
    cheque_->setFocus();
  } else {
    ready_(true);
  }
}

void PaymentBlock::chequeLeft() {
  disableAfter(3);
  const store::Decimal c = cheque();
  // Bounded by what the cash leaves of the total, whatever the cheque held before.
  if (c > total_ - advance() || (split_ == Split::Whole && c != total_ - advance())) {
    return refuse(cheque_, kBadAmount);
  }
  refused_.reset();
  showRest();
  if (c > 0) {
    chequeNumber_->setEnabled(true);
  } else {
    ready_(true);
  }
}

// The number is not checked, so an empty one also opens the date.
void PaymentBlock::chequeNumberLeft() {
  disableAfter(4);
  debitDate_->setEnabled(true);
}

void PaymentBlock::debitDateLeft() {
  disableAfter(5);
  const auto date = ui::dateIn(debitDate_).date;
  if (!date || *date <= store::today()) return refuse(debitDate_, kBadDate);
  refused_.reset();
  if (!bankAccount_) {
    ready_(true);  // a client's cheque names no bank
    return;
  }
  offerAccounts(bankAccount_, store::kBankAccount);
}

// With no bank account to choose, the text is empty and the button stays off.
void PaymentBlock::bankAccountLeft() { ready_(!bankAccount_->currentText().trimmed().isEmpty()); }

}  // namespace documents
