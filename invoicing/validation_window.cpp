/*
 * Carries pending vouchers through to one cash sale. load() keeps the vouchers and derives their
 * lines, FIN leads through afterFin() to the cash accounts, and valider() asks, stores and clears.
 * vouchers_ and lines_ are replaced together by load() and emptied together by annuler(), so the
 * sale stored matches the lines shown. Derived windows steer this path through the virtual hooks
 * and call annuler() at the end of their own constructor.
 */
#include "invoicing/validation_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/document_frame.h"
#include "invoicing/voucher_grids.h"
#include "invoicing/window_parts.h"
#include "store/words.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"

namespace invoicing {

ValidationWindow::ValidationWindow(const QString& name, const QString& caption, bool autre,
                                   QWidget* parent)
    : ui::Window(name, caption, parent) {
  chain_ = new ui::FieldChain(this);
  build(autre);
}

void ValidationWindow::build(bool autre) {
  auto* layout = new QVBoxLayout(this);
  documents::DocumentSetup setup;
  setup.direction = store::MoneyDirection::In;
  setup.totalBox = QStringLiteral("mont_vnt");
  setup.totalLabel = kTotalLabel;
  setup.fees = false;
  setup.payment = documents::PaymentNames::sale();
  setup.payment.cashOnly = true;
  setup.payment.advanceLabel = QStringLiteral("Montant..................................");
  setup.payment.cashAccountLabel = QStringLiteral("Compte..................................");
  setup.split = [] { return documents::PaymentBlock::Split::CashOnly; };
  setup.takenLines = [this](QWidget* parent) {
    // The choice of the vouchers above the lines they give.
    auto* lists = new QWidget(parent);
    auto* column = new QVBoxLayout(lists);
    column->setContentsMargins(0, 0, 0, 0);
    top_ = new QGridLayout;
    column->addLayout(top_);
    grid_ = new LineGrid(this);
    column->addWidget(grid_);
    return lists;
  };
  setup.beforeFees = [this](QGridLayout* totals) { bottom_ = totals; };
  frame_ = new documents::DocumentFrame(
      std::move(setup), *chain_,
      [this](bool ready) {
        // The buttons are added after the frame is built, so a call made during its construction
        // finds valider_ still null.
        if (valider_) valider_->setEnabled(ready);
      },
      this);
  layout->addWidget(frame_);
  fin_ = frame_->finButton();

  const InvoiceButtons buttons = addInvoiceButtons(this, layout, autre);
  autre_ = buttons.autre;
  valider_ = buttons.valider;
  annuler_ = buttons.annuler;
  if (autre_) {
    onClick(autre_, [this] {
      // annuler() ends the entry, so it has to run before the entry is marked as begun.
      annuler();
      setEntryInProgress(true);
      startChoice();
    });
  }
  onClick(annuler_, [this] { annuler(); });
  onClick(fin_, [this] { fin(); });
  onClick(valider_, [this] { valider(); });
}

store::Decimal ValidationWindow::total() const { return linesTotal(lines_); }

bool ValidationWindow::load(std::vector<store::bon> vouchers) {
  auto& db = ui::data();
  vouchers_ = std::move(vouchers);
  lines_ = voucherLines(db.open<store::detbon>(), db.open<store::pce>(), vouchers_);
  const bool found = !vouchers_.empty();
  // An empty load leaves the entry state as it was: one begun by "Autre Facture" stays in
  // progress.
  if (found) setEntryInProgress(true);
  chain_->quietly([&] {
    grid_->showLines(lines_);
    // The payment of an earlier load is emptied, not only withdrawn.
    frame_->reset();
    frame_->linesTaken(total(), found);
  });
  return found;
}

void ValidationWindow::annuler() {
  setEntryInProgress(false);
  chain_->quietly([this] {
    vouchers_.clear();
    lines_.clear();
    grid_->clearLines();
    frame_->reset();
    clearChoice();
  });
}

void ValidationWindow::fin() {
  chain_->quietly([this] {
    fin_->setEnabled(false);
    afterFin();
  });
}

void ValidationWindow::offerAccounts() {
  // Without a cash account the amount stays at 0 and nothing can be stored.
  if (documents::accountNames(store::kCashAccount).isEmpty()) return;
  chain_->quietly([this] { frame_->openFees(); });
}

void ValidationWindow::valider() {
  if (!ui::prompts().ask(this, QStringLiteral("Conffirmation"), question())) return;
  VoucherSale sale;
  // Only the numbers go to the store, which reads the voucher rows again and refuses any that were
  // taken meanwhile.
  for (const auto& b : vouchers_) sale.vouchers.push_back(b.num_bon);
  sale.lines = lines_;
  sale.payment = frame_->payment();
  // The sale number is known only once the store writes the sale, so the label is passed as a
  // function of it.
  sale.cashLabel = [this](qint64 n) { return cashLabel(n); };
  sale.commission = commission();
  sale.representativeName = representativeName();
  const auto outcome = storeVoucherSale(ui::data(), sale);
  // Returning before annuler() leaves the vouchers, lines and payment on screen after a refusal.
  if (outcome.refusal) {
    showRefusal(*outcome.refusal);
    return;
  }
  annuler();
  // Null in a window built without "Autre Facture".
  if (autre_) autre_->setFocus();
}

}  // namespace invoicing
