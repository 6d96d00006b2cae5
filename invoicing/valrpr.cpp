/*
 * Lets the user pick a representative, loads his pending vouchers into the shared validation
 * window and adds a commission rate to the sale. "Autre Facture" fills the list, a choice loads
 * the vouchers, FIN opens the rate box, and leaving that box offers the cash accounts. loaded_ and
 * loadedIndex_ record whose vouchers are on screen, and both the commission and the cash label are
 * taken from loaded_.
 */
#include "invoicing/valrpr.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "invoicing/window_parts.h"
#include "sales/voucher_store.h"
#include "store/filter.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/name_list.h"
#include "ui/validators.h"

namespace invoicing {

ValrprWindow::ValrprWindow(QWidget* parent)
    : ValidationWindow(QStringLiteral("valrpr"), QStringLiteral("Valider vente représentant"), true,
                       parent) {
  representative_ = ui::listBox(this, "nom_rpr");
  top()->addWidget(
      new QLabel(QStringLiteral("Représentant.................................."), this), 0, 0);
  top()->addWidget(representative_, 0, 1);
  rate_ = ui::textBox(this, "comm");
  rate_->setValidator(new ui::NumberValidator(2, 2, rate_));
  rate_->setAlignment(Qt::AlignRight);
  bottom()->addWidget(
      new QLabel(QStringLiteral("Commission.................................."), this), middleRow(),
      0);
  bottom()->addWidget(rate_, middleRow(), 1);
  bottom()->addWidget(new QLabel(QStringLiteral("%"), this), middleRow(), 2);
  onChoice(representative_, [this] { representativeChosen(); });
  // Leaving the list loads only a choice not loaded yet: the rate and account stay.
  chain_->onLeave(representative_, [this] {
    if (representative_->currentIndex() != loadedIndex_) representativeChosen();
  });
  chain_->onLeave(rate_, [this] { rateLeft(); });
  // Called here because the base constructor could not reach this class's clearChoice(), and the
  // boxes it clears did not exist yet.
  annuler();
}

void ValrprWindow::start() { autre_->setFocus(); }

void ValrprWindow::startChoice() {
  ui::fillNames(representative_, &store::rpr::nom_rpr);
  representative_->setEnabled(true);
  representative_->setFocus();
}

void ValrprWindow::clearChoice() {
  representative_->clear();
  representative_->setEnabled(false);
  rate_->setText(QStringLiteral("0"));
  rate_->setEnabled(false);
  loaded_ = {};
  // Equals the index of an empty list, so leaving the list before a choice loads nothing.
  loadedIndex_ = -1;
}

std::optional<store::rpr> ValrprWindow::chosen() const {
  if (representative_->currentIndex() < 0) return std::nullopt;
  return ui::data().open<store::rpr>().locate(store::where(
      &store::rpr::nom_rpr, store::Compare::EqualTrimmed, representative_->currentText()));
}

void ValrprWindow::representativeChosen() {
  if (!representative_->isEnabled()) return;
  const auto rep = chosen();
  // A name no longer found leaves an empty record here, and load() below then gets no vouchers.
  loaded_ = rep.value_or(store::rpr{});
  loadedIndex_ = representative_->currentIndex();
  std::vector<store::bon> vouchers;
  // Vouchers are matched on the trimmed identifier, so a blank one would pick up representative
  // vouchers that carry none.
  if (rep && !rep->cin_rpr.trimmed().isEmpty()) {
    vouchers = representativeVouchers(ui::data().open<store::bon>(), rep->cin_rpr);
  }
  // A new choice withdraws the rate, the cash and the account of the earlier one.
  chain_->quietly([this] {
    rate_->setText(QStringLiteral("0"));
    rate_->setEnabled(false);
  });
  load(std::move(vouchers));
}

void ValrprWindow::afterFin() {
  rate_->setEnabled(true);
  rate_->setFocus();
}

void ValrprWindow::rateLeft() {
  // The rate box opens only after FIN; before that, leaving it must not offer the accounts.
  if (!rate_->isEnabled()) return;
  offerAccounts();
}

QString ValrprWindow::question() const {
  return QStringLiteral("Voulez-Vous vraiment exploiter vente représentant...?");
}

QString ValrprWindow::cashLabel(qint64) const {
  return representativeTakingsLabel(loaded_.nom_rpr);
}

std::optional<Commission> ValrprWindow::commission() const {
  return Commission{loaded_.cin_rpr, amountIn(rate_)};
}

std::optional<QString> ValrprWindow::representativeName() const {
  // The optional holds a value even without a choice, so storeVoucherSale() runs its
  // representative check instead of skipping it.
  if (representative_->currentIndex() < 0) return QString();
  return representative_->currentText();
}

}  // namespace invoicing
