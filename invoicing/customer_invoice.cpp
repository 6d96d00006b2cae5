/*
 * Runs the entry of an invoice for one pending voucher, in two set-ups that differ in where the
 * vouchers come from and in an extra rate box. Entry goes in a fixed order: type, customer, truck
 * or representative, voucher, Fin, the rate when there is one, then fees and payment. Each leave
 * handler returns at once if its box is disabled, so enabling a box is what opens its step.
 * Leaving the type or source box again drops the voucher list made under it. valider() turns the
 * final state into a sale and its print.
 */
#include "invoicing/customer_invoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/document_frame.h"
#include "documents/payment_block.h"
#include "invoicing/voucher_grids.h"
#include "invoicing/voucher_invoice_print.h"
#include "invoicing/window_parts.h"
#include "sales/sale_rules.h"
#include "sales/sale_store.h"
#include "sales/sale_window_parts.h"
#include "sales/voucher_store.h"
#include "store/filter.h"
#include "store/schema.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/name_list.h"
#include "ui/prompts.h"
#include "ui/validators.h"

namespace invoicing {

namespace {

// Row is deduced from the member pointer, so &store::rpr::nom_rpr opens the rpr table and gives
// back an rpr. The result is empty when no row bears the name.
template <class Row>
std::optional<Row> firstNamed(QString Row::*name, const QString& wanted) {
  return ui::data().open<Row>().locate(store::where(name, store::Compare::EqualTrimmed, wanted));
}

}  // namespace

CustomerInvoiceWindow::CustomerInvoiceWindow(Kind kind, QWidget* parent)
    : VoucherInvoiceWindow(
          kind == Kind::Truck ? QStringLiteral("factcam") : QStringLiteral("factrpr"),
          kind == Kind::Truck ? QStringLiteral("Facture_Camion")
                              : QStringLiteral("Facture_Représentant"),
          parent),
      kind_(kind) {
  auto* layout = new QVBoxLayout(this);
  buildHeader(layout);
  VoucherInvoiceShape shape;
  shape.beforeFees = [this](QGridLayout* boxes) {
    if (!throughRepresentative()) return;
    rate_ = ui::textBox(this, "comm");
    ui::makeNumberBox(rate_, 2, 2);
    boxes->addWidget(
        new QLabel(QStringLiteral("Commission.................................."), this), 1, 0);
    boxes->addWidget(rate_, 1, 1);
    boxes->addWidget(new QLabel(QStringLiteral("%"), this), 1, 2);
  };
  // buildBody() runs beforeFees, which creates rate_ for a representative, so that box's handler
  // can only be attached afterwards. For a truck rate_ stays null, which is how fin() and
  // valider() know there is no rate to read.
  buildBody(layout, std::move(shape));
  chain_->onLeave(type_, [this] { typeLeft(); });
  chain_->onLeave(client_, [this] { clientLeft(); });
  chain_->onLeave(typedName_, [this] { typedNameLeft(); });
  chain_->onLeave(source_, [this] { sourceLeft(); });
  if (rate_) chain_->onLeave(rate_, [this] { rateLeft(); });
  annuler();
}

void CustomerInvoiceWindow::buildHeader(QVBoxLayout* layout) {
  auto* header = new QGridLayout;
  type_ = ui::listBox(this, "type");
  type_->addItems({sales::kOfficialClient, sales::kWalkInClient});
  client_ = ui::listBox(this, "nom_cln");
  typedName_ = ui::textBox(this, "nom_cln1", store::fieldWidth(&store::cln::nom_cln));
  source_ = throughRepresentative() ? ui::listBox(this, "nom_rpr") : ui::listBox(this, "lib_dpt");
  header->addWidget(
      new QLabel(QStringLiteral("Type Client.................................."), this), 0, 0);
  header->addWidget(type_, 0, 1);
  header->addWidget(new QLabel(kClientLabel, this), 1, 0);
  header->addWidget(client_, 1, 1);
  header->addWidget(typedName_, 1, 1);  // in the same place: one of the two is shown
  header->addWidget(
      new QLabel(throughRepresentative()
                     ? QStringLiteral("Représentant..................................")
                     : QStringLiteral("Camion.................................."),
                 this),
      2, 0);
  header->addWidget(source_, 2, 1);
  header->setColumnStretch(1, 1);
  layout->addLayout(header);
}

// With no type selected the text is empty, which counts as not walk-in, so split() answers Free
// until a type is chosen.
bool CustomerInvoiceWindow::walkIn() const { return type_->currentText() == sales::kWalkInClient; }

documents::PaymentBlock::Split CustomerInvoiceWindow::split() const {
  return walkIn() ? documents::PaymentBlock::Split::CashOnly : documents::PaymentBlock::Split::Free;
}

void CustomerInvoiceWindow::annuler() {
  resetBody();
  chain_->quietly([this] {
    representative_.reset();
    chosen_.reset();
    type_->setCurrentIndex(-1);
    client_->clear();
    typedName_->clear();
    source_->clear();
    client_->show();
    typedName_->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{type_, client_, typedName_, source_})
      w->setEnabled(false);
    if (rate_) {
      rate_->setText(QStringLiteral("0"));
      rate_->setEnabled(false);
    }
  });
}

// Nothing chosen: no voucher listed, no line taken.
void CustomerInvoiceWindow::clearVoucherChoice() {
  chosen_.reset();
  lines_.clear();
  vouchers_->clearVouchers();
  grid_->clearLines();
  frame_->linesTaken(store::Decimal(), false);
}

// Only type_ is enabled here. The source list is filled now but stays disabled until
// customerStated(). For trucks it is filled from the depot names with no filter given, which is
// why truckLeft() has to test the depot chosen.
void CustomerInvoiceWindow::autreFacture() {
  annuler();
  chain_->quietly([this] {
    if (throughRepresentative()) {
      ui::fillNames(source_, &store::rpr::nom_rpr);
    } else {
      ui::fillNames(source_, &store::dpt::lib_dpt);
    }
    type_->setEnabled(true);
    type_->setFocus();
  });
}

void CustomerInvoiceWindow::typeLeft() {
  if (!type_->isEnabled()) return;
  // A new kind restates the customer: the truck or representative waits for him again.
  source_->setEnabled(false);
  representative_.reset();
  clearVoucherChoice();
  if (type_->currentIndex() < 0) {  // no kind, no customer
    client_->setEnabled(false);
    typedName_->setEnabled(false);
    return;
  }
  sales::showClientBox(type_, client_, typedName_);
}

void CustomerInvoiceWindow::clientLeft() {
  if (!client_->isEnabled() || client_->currentIndex() < 0) return;
  customerStated();
}

void CustomerInvoiceWindow::typedNameLeft() {
  if (!typedName_->isEnabled()) return;
  customerStated();
}

void CustomerInvoiceWindow::customerStated() {
  source_->setEnabled(true);
  source_->setFocus();
}

void CustomerInvoiceWindow::sourceLeft() {
  if (!source_->isEnabled()) return;
  // Cleared before the new name is checked, so a refused or unknown source leaves an empty list
  // rather than the vouchers of the one before.
  representative_.reset();
  clearVoucherChoice();
  if (throughRepresentative()) {
    representativeLeft();
  } else {
    truckLeft();
  }
}

void CustomerInvoiceWindow::truckLeft() {
  const auto truck = firstNamed(&store::dpt::lib_dpt, source_->currentText());
  // The order matters: truck is dereferenced only once it is known to hold a row. The same refusal
  // covers no choice, a name no longer stored and a depot that is not a truck.
  if (source_->currentIndex() < 0 || !truck || !sales::isTruck(*truck)) {
    showRefusal({kInformation, QStringLiteral("Dépôt non mobile")});
    return;
  }
  const qint64 depot = truck->id_dpt;
  vouchers_->showVouchers(truckVouchers(ui::data().open<store::bon>(), depot));
}

void CustomerInvoiceWindow::representativeLeft() {
  if (source_->currentIndex() < 0) return;  // a representative is required
  // Kept beyond this step: valider() takes the commission's cin_rpr and the printed name from it.
  // In the truck set-up nothing assigns it, so it stays empty there.
  representative_ = firstNamed(&store::rpr::nom_rpr, source_->currentText());
  if (!representative_) return;
  vouchers_->showVouchers(
      representativeVouchers(ui::data().open<store::bon>(), representative_->cin_rpr));
}

void CustomerInvoiceWindow::voucherChosen(const store::bon& voucher) {
  // One voucher per invoice, by the voucher chosen: a voucher without a line counts too.
  if (chosen_) {
    showRefusal({kInformation, throughRepresentative()
                                   ? QStringLiteral("Un bon pour une facture")
                                   : QStringLiteral("UN Bon pour une facture")});
    return;
  }
  const QString title =
      throughRepresentative() ? QStringLiteral("Quitter") : QStringLiteral("Conffirmation");
  // Asked before anything changes, so a no leaves the window as it was and another voucher can be
  // picked.
  if (!ui::prompts().ask(this, title, kTakeVoucherQuestion)) return;
  auto& db = ui::data();
  chosen_ = voucher;
  lines_ = voucherLines(db.open<store::detbon>(), db.open<store::pce>(), {voucher});
  showLines(true);
  chain_->quietly([this] {
    // With these boxes disabled, typeLeft(), clientLeft(), typedNameLeft() and sourceLeft() return
    // at once, so none of them can clear the voucher or reopen the source. The focus is set
    // afterwards, because Qt moves it by itself when the focused box is disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{type_, client_, typedName_, source_})
      w->setEnabled(false);
    fin_->setFocus();
  });
}

void CustomerInvoiceWindow::fin() {
  if (!rate_) {
    VoucherInvoiceWindow::fin();
    return;
  }
  chain_->quietly([this] {  // the voucher list stays until the rate is given
    rate_->setEnabled(true);
    rate_->setFocus();
  });
}

void CustomerInvoiceWindow::rateLeft() {
  if (!rate_->isEnabled()) return;
  const auto rate = ui::numberOf(rate_->text());
  // A negative rate stops here, with the box still enabled and the fees not opened. Text that is
  // not a number becomes 0 and goes on: "-1" is held back, while "5" passes unchanged.
  if (rate && *rate < 0) return;
  if (!rate) rate_->setText(QStringLiteral("0"));
  vouchers_->clearVouchers();
  fin_->setEnabled(false);
  openFees();
}

// Builds two objects from the same state, one to store and one to print, so both carry the same
// customer name and rate. The typed name is read only for a walk-in customer; otherwise typed
// stays empty. The truck set-up has no representative_, so no commission is set and the zero rate
// goes unused.
void CustomerInvoiceWindow::valider() {
  if (!chosen_) return;
  auto& db = ui::data();
  const QString typed = walkIn() ? typedName_->text() : QString();
  const QString name = walkIn() ? typed : client_->currentText();
  VoucherSale sale;
  // Found again by name inside the store: a registered client gone since is refused there.
  sale.clientName = name;
  sale.registeredClient = !walkIn();
  sale.vouchers = {chosen_->num_bon};
  const store::Decimal rate = rate_ ? ui::numberOf(rate_->text()).value_or(0) : store::Decimal();
  if (representative_) sale.commission = Commission{representative_->cin_rpr, rate};

  VoucherInvoicePrint print;
  print.entry.clientType = type_->currentText();
  print.entry.clientName = name;
  print.typedName = typed;
  print.lastVoucher = *chosen_;
  if (representative_) {
    print.entry.representative = sales::Representative{representative_->nom_rpr, rate};
  } else {
    // The truck the voucher was written on, whatever the list shows.
    print.truck = db.open<store::dpt>().locate(store::where(&store::dpt::id_dpt, chosen_->id_dpt));
    if (print.truck) print.entry.depotName = print.truck->lib_dpt;
  }
  storeAndPrint(std::move(sale), std::move(print));
}

}  // namespace invoicing
