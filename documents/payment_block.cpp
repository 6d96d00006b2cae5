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
  cashAccount_ = new QComboBox(this);
  cashAccount_->setObjectName(names.cashAccount);
  cheque_ = moneyBox(names.cheque, this, false);
  chequeNumber_ = new QLineEdit(this);
  chequeNumber_->setObjectName(names.chequeNumber);
  ui::makeTextBox(chequeNumber_, 20);
  debitDate_ = new QLineEdit(this);
  debitDate_->setObjectName(names.debitDate);
  ui::makeDateBox(debitDate_);
  if (direction_ == store::MoneyDirection::Out) {
    bankAccount_ = new QComboBox(this);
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
    label(names.advanceLabel, 0, 0);
    grid->addWidget(advance_, 0, 1);
    label(QStringLiteral("DHS"), 0, 2);
    if (!names.cashAccountLabel.isEmpty()) label(names.cashAccountLabel, 0, 3);
    grid->addWidget(cashAccount_, 0, 4);
    label(QStringLiteral("Chèque"), 1, 0);
    label(QStringLiteral("Montant"), 2, 0);
    grid->addWidget(cheque_, 2, 1);
    label(QStringLiteral("DHS"), 2, 2);
    label(QStringLiteral("N°"), 2, 3);
    grid->addWidget(chequeNumber_, 2, 4);
    label(QStringLiteral("Date débit prévu"), 3, 0);
    grid->addWidget(debitDate_, 3, 1);
    if (bankAccount_) {
      label(QStringLiteral("Banque ........"), 3, 3);
      grid->addWidget(bankAccount_, 3, 4);
    }
    label(QStringLiteral("Reste"), 4, 0);
    grid->addWidget(rest_, 4, 1);
    label(QStringLiteral("DHS"), 4, 2);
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

store::Decimal PaymentBlock::advance() const { return ui::numberOf(advance_->text()).value_or(0); }
store::Decimal PaymentBlock::cheque() const { return ui::numberOf(cheque_->text()).value_or(0); }

void PaymentBlock::showRest() {
  restShown_ = total_ - (advance() + cheque());
  rest_->setText(shown(restShown_));
}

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
  disableAfter(0);
  if (split == Split::CashOnly) {
    ui::setNumber(advance_, total, 2);
    showRest();
    offerAccounts(cashAccount_, store::kCashAccount);
    return;
  }
  advance_->setEnabled(true);
  showRest();
}

void PaymentBlock::withdraw() { disableAfter(0); }

void PaymentBlock::reset() {
  chain_.quietly([this] {
    total_ = store::Decimal(0);
    restShown_ = store::Decimal(0);
    fundsRefused_.reset();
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

Payment PaymentBlock::payment() const {
  Payment p;
  p.advance = advance();
  p.cashAccount = cashAccount_->currentText();
  p.cheque = cheque();
  p.chequeNumber = chequeNumber_->text();
  p.debitDate = ui::dateIn(debitDate_).date.value_or(QDate());
  if (bankAccount_) p.bankAccount = bankAccount_->currentText();
  p.total = total_;
  return p;
}

void PaymentBlock::advanceLeft() {
  disableAfter(1);
  const store::Decimal a = advance();
  // A forced cheque follows the advance, so only the total bounds it.
  const bool forced = split_ == Split::ChequePaysRest || split_ == Split::Whole;
  if (a > (forced ? total_ : restShown_)) {
    ui::showRefusal(this, store::warning(kBadAmount));
    return chain_.holdFocus();
  }
  if (a > 0) {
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
        chain_.holdFocus();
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
  if (c > restShown_ || (split_ == Split::Whole && c != total_ - advance())) {
    ui::showRefusal(this, store::warning(kBadAmount));
    return chain_.holdFocus();
  }
  showRest();
  if (c > 0) {
    chequeNumber_->setEnabled(true);
  } else {
    ready_(true);
  }
}

void PaymentBlock::chequeNumberLeft() {
  disableAfter(4);
  debitDate_->setEnabled(true);
}

void PaymentBlock::debitDateLeft() {
  disableAfter(5);
  const auto date = ui::dateIn(debitDate_).date;
  if (!date || *date <= store::today()) {
    ui::showRefusal(this, store::warning(kBadDate));
    return chain_.holdFocus();
  }
  if (!bankAccount_) {
    ready_(true);  // a client's cheque names no bank
    return;
  }
  offerAccounts(bankAccount_, store::kBankAccount);
}

void PaymentBlock::bankAccountLeft() { ready_(!bankAccount_->currentText().trimmed().isEmpty()); }

}  // namespace documents
