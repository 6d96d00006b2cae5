/*
 * Leads an expense from its text to its amount, then through the payment block, whose callback
 * paymentReady() decides whether a payee is needed. finish() gathers the boxes into an Expense for
 * storeExpense(). The payee list and suppliers_ are filled together, so an index in one is an
 * index in the other.
 */
#include "treasury/frs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "documents/payment_block.h"
#include "store/placeholder_supplier.h"
#include "store/text.h"
#include "treasury/expense_store.h"
#include "ui/environment.h"
#include "ui/field_chain.h"

namespace treasury {

namespace {

// The purchase window's entry for a new supplier, which is no one a cheque can be made out to.

documents::PaymentNames names() {
  documents::PaymentNames n = documents::PaymentNames::purchase();
  n.advance = QStringLiteral("av_frs");
  return n;
}

}  // namespace

FrsWindow::FrsWindow(QWidget* parent)
    : EntryForm(QStringLiteral("frs"), QStringLiteral("Frais"), storing(), parent) {
  text_ = textBox("lib_frs", 120);
  amount_ = moneyBox("mont");
  addRow(QStringLiteral("Frais"), text_);
  addRow(QStringLiteral("Montant"), amount_, QStringLiteral("DHS"));
  payment_ = new documents::PaymentBlock(
      store::MoneyDirection::Out, names(), *chain(), [this](bool ready) { paymentReady(ready); },
      this);
  // Placed by hand: the two addRow() calls above took rows 0 and 1.
  grid()->addWidget(payment_, 2, 0, 1, 3);
  // Made after the payment block because boxes join the chain in the order they are made, and the
  // payee comes after the payment.
  payee_ = list("nom_frn");
  grid()->addWidget(new QLabel(QStringLiteral("Al'odre de"), this), 3, 0);
  grid()->addWidget(payee_, 3, 1);

  onLeft(text_, [this] { open(amount_); });
  onLeft(amount_, [this] {
    // Comes before the amount test, so it also runs when the amount has been changed to 0 or
    // emptied.
    payment_->withdraw();
    const store::Decimal amount = amountOf(amount_);
    if (amount <= 0) return;
    payment_->begin(amount, documents::PaymentBlock::Split::ChequePaysRest);
    payment_->firstBox()->setFocus();
  });
  onChosen(payee_, [this] { ready(); });
  annuler();
}

void FrsWindow::paymentReady(bool ready) {
  closeAfter(amount_);  // the payee and "Valider" follow the payment
  if (!ready) return;
  // An expense of 100 with 30 in cash has a cheque of 70 and needs a payee; one paid wholly in
  // cash goes straight to the last button.
  if (payment_->payment().cheque > 0) {
    fillSuppliers();
    open(payee_);
  } else {
    // The parameter hides the method of the same name, hence the explicit this.
    this->ready();
  }
}

void FrsWindow::clearEntry() {
  text_->clear();
  amount_->clear();
  payment_->reset();
  payee_->clear();
  suppliers_.clear();
}

QWidget* FrsWindow::firstBox() const { return text_; }

void FrsWindow::fillSuppliers() {
  suppliers_.clear();
  ui::data().open<store::frn>().forEach({}, [&](qint64, const store::frn& f) {
    if (!store::isPlaceholderSupplier(f)) suppliers_.push_back(f);
    return true;
  });
  chain()->quietly([&] {
    payee_->clear();
    for (const store::frn& f : suppliers_) payee_->addItem(f.nom_frn.trimmed());
    // Qt makes the first item added to an empty combo box current; -1 undoes that, so no supplier
    // appears chosen.
    payee_->setCurrentIndex(-1);
  });
}

store::Verdict FrsWindow::finish() {
  Expense e;
  e.text = text_->text();
  e.payment = payment_->payment();
  e.payment.total = amountOf(amount_);
  const int payee = payee_->currentIndex();
  // With nothing chosen the index is -1 and the supplier id stays empty, which storeExpense()
  // refuses only if there is a cheque.
  if (payee >= 0 && payee < static_cast<int>(suppliers_.size())) {
    e.supplierId = suppliers_[static_cast<std::size_t>(payee)].id_frn;
  }
  return storeExpense(ui::data(), e);
}

}  // namespace treasury
