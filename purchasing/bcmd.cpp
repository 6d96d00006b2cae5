/*
 * Enters purchase orders line by line and writes each accepted line to the database at once, so
 * there is no final step that saves the order. autreBon() proposes a number, supplierLeft() fixes
 * the supplier and opens the lines frame, and the frame then calls back into storeLine(),
 * removeOrderPart() and storedTotal(). orderChosen() enters the same state from an order already
 * stored. The state shared by these paths is the number box, stored_ and supplierName_; annuler()
 * resets all three.
 */
#include "purchasing/bcmd.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/lines_frame.h"
#include "purchasing/purchase_grid.h"
#include "purchasing/purchase_orders.h"
#include "purchasing/purchase_part_lookup.h"
#include "purchasing/purchase_prints.h"
#include "store/lookups.h"
#include "store/text.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"
#include "ui/validators.h"

namespace purchasing {

namespace {

const QString kRemoveQuestion = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CETTE PIECE  ?");
const QString kRemoveTitle = QStringLiteral("Supprission");

// A purchase order's quantity: 10 digits.
constexpr qint64 kMaxOrderQuantity = 9'999'999'999;

// Converts stored order lines for the entry frame, in the same order. The stored total is passed
// on as it is, and the place between price and total gets 0 because discounts are switched off for
// orders.
std::vector<documents::DocumentLine> entryLines(const std::vector<store::bcmd>& lines) {
  std::vector<documents::DocumentLine> out;
  for (const auto& l : lines) out.push_back({l.cd_pce, l.lib_pce, l.qte, l.pu, 0, l.tot});
  return out;
}

}  // namespace

BcmdWindow::BcmdWindow(QWidget* parent)
    : ui::Window(QStringLiteral("bcmd"), QStringLiteral("Bon de commande"), parent) {
  chain_ = new ui::FieldChain(this);
  setEntryChain(chain_);
  build();
}

// Creates the controls, then describes through the policies how the shared lines frame must behave
// for an order. The callbacks capture the window and read its state when they are called, so they
// follow the supplier and number current at that moment.
void BcmdWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto label = [this](const QString& text) { return new QLabel(text, this); };

  auto* top = new QHBoxLayout;
  autre_ = ui::namedButton(this, "c1", QStringLiteral("Autre Bon de commande"));
  annuler_ = ui::namedButton(this, "c4", QStringLiteral("Annuler"));
  orders_ = ui::listBox(this, "rech");
  top->addWidget(autre_);
  top->addWidget(annuler_);
  top->addStretch(1);
  top->addWidget(label(QStringLiteral("Rechercher")));
  top->addWidget(orders_);
  layout->addLayout(top);

  auto* header = new QGridLayout;
  number_ = shownNumberBox(this, "num_bcmd");
  supplier_ = ui::listBox(this, "nom_frn");
  header->addWidget(label(QStringLiteral("Bon de commande N°..................................")),
                    0, 0);
  header->addWidget(number_, 0, 1);
  header->addWidget(label(QStringLiteral("Fournisseur..................................")), 1, 0);
  header->addWidget(supplier_, 1, 1);
  layout->addLayout(header);

  documents::LinePolicies policies;
  policies.table = QStringLiteral("factbcmd");
  policies.merge = documents::LineMerge::AddToSamePrice;
  policies.names = documents::LineNames::Whole;  // an order line keeps the part's whole name
  policies.price = documents::PriceSource::Typed;
  policies.discount = false;
  policies.partEntry = documents::PartEntry::Code;
  policies.description = documents::Description::Line;
  policies.maxQuantity = kMaxOrderQuantity;
  // The supplier's id is looked up from supplierName_ at each call, as the window keeps only the
  // name. Cancelled purchases count as a source for the last price.
  policies.hint = [this](const store::pce& part) -> std::optional<store::Decimal> {
    auto& db = ui::data();
    const QString supplierId = store::idByName(db.open<store::frn>(), &store::frn::nom_frn,
                                               &store::frn::id_frn, supplierName_);
    return lastPurchasePrice(db.open<store::acht>(), db.open<store::detacht>(), part.cd_pce,
                             supplierId, CancelledPurchases::Count);
  };
  policies.storeLine = [this](const documents::DocumentLine& line) { return storeLine(line); };
  // Removal goes by part code alone, within the order whose number is in the box.
  policies.unstorePart = [this](const QString& code) {
    removeOrderPart(ui::data(), number(), code);
  };
  policies.priceDigits = 11;  // the price is money: "99999999999.99"
  policies.texts.dots = QString(34, u'.');
  policies.texts.codeLabel = QStringLiteral("Référance") + policies.texts.dots;
  policies.texts.listLabel = QStringLiteral("{");
  policies.texts.idleNameHeading = QStringLiteral("PIECE");
  policies.texts.quantityHeading = QStringLiteral("Quantité");
  lines_ = new documents::LinesFrame(
      std::move(policies),
      documents::TotalBox{"mont_bcmd",
                          QStringLiteral("Total Bon de commande.................................."),
                          [this] { return storedTotal(); }},
      *chain_, this);
  print_ = ui::namedButton(this, "imprimer", QStringLiteral("IMPRIMER BON DE COMMANDE"));
  deleteOrder_ = ui::namedButton(this, "suppbon", QStringLiteral("Supp. Bon"));
  QHBoxLayout* bottom = lines_->totalRow();
  bottom->addStretch(1);
  bottom->addWidget(print_);
  bottom->addWidget(deleteOrder_);
  layout->addWidget(lines_, 1);

  onClick(autre_, [this] { autreBon(); });
  onClick(annuler_, [this] { annuler(); });
  setClearing(autre_);
  setClearing(annuler_);
  onClick(print_, [this] { print(); });
  onClick(deleteOrder_, [this] { deleteOrder(); });
  onPick(orders_, [this] { orderChosen(); });
  // Picking a supplier and leaving the box both end in supplierLeft(). The first call that accepts
  // a name disables the box, so a second one returns at once.
  onPick(supplier_, [this] { supplierLeft(); });
  chain_->onLeave(supplier_, [this] { supplierLeft(); });
}

// The names are filled in before annuler(), which then clears the selection and disables the list.
void BcmdWindow::start() {
  fillSupplierNames(supplier_);
  annuler();
  autre_->setFocus();
}

// The number box is the only place where the current order's number is kept. An empty or
// unreadable text gives 0, which deleteOrder() takes as no order.
qint64 BcmdWindow::number() const { return ui::numberOf(number_->text()).value_or(0).toWhole(); }

void BcmdWindow::fillOrders() {
  orders_->clear();
  for (qint64 n : orderNumbers(ui::data())) orders_->addItem(store::wholeNumberText(n));
  // Qt selects the first item added to an empty list box, so the selection is removed to leave no
  // order looking chosen.
  orders_->setCurrentIndex(-1);
}

// Brings the window back to its idle state without touching any stored order. The "0" in the
// number box makes number() return 0, and stored_ false makes the next order begin without a
// header.
void BcmdWindow::annuler() {
  setEntryInProgress(false);
  fillOrders();
  lines_->reset();
  supplier_->setCurrentIndex(-1);
  supplier_->setEnabled(false);
  print_->setEnabled(false);
  for (QLineEdit* b : {number_, lines_->totalBox()}) b->setText(QStringLiteral("0"));
  stored_ = false;
  supplierName_.clear();
}

void BcmdWindow::autreBon() {
  annuler();
  setEntryInProgress(true);
  // The number is only a proposal at this point: nothing is written until the first line is
  // stored, and storeLine() then shows the number really used.
  number_->setText(store::wholeNumberText(proposedOrderNumber(ui::data())));
  supplier_->setEnabled(true);
  supplier_->setFocus();
}

// Fixes the supplier for the whole order: once a name is taken the box is disabled and the lines
// open. A blank name changes nothing.
void BcmdWindow::supplierLeft() {
  if (!supplier_->isEnabled() || supplier_->currentText().trimmed().isEmpty()) return;
  supplierName_ = supplier_->currentText();
  supplier_->setEnabled(false);
  lines_->open();
}

// Stores one line and returns the refusal, if there is one, to the lines frame. A refused first
// line leaves stored_ false, so the next attempt still counts as the first of the order.
store::Verdict BcmdWindow::storeLine(const documents::DocumentLine& line) {
  OrderLineEntry entry;
  entry.order = number();
  entry.stored = stored_;
  entry.supplierName = supplierName_;
  entry.code = line.cd_pce;
  entry.name = line.lib_pce;
  entry.price = line.pu;
  entry.quantity = line.qte;
  const OrderLineOutcome outcome = addOrderLine(ui::data(), entry);
  if (outcome.refusal) return outcome.refusal;
  stored_ = true;
  // The number comes from the outcome, not from the proposal. If 12 was proposed and the outcome
  // says 13, the box shows 13 and the following lines go to order 13.
  number_->setText(store::wholeNumberText(outcome.order));
  fillOrders();
  return std::nullopt;
}

// Reads the lines back from the database, so the total reflects what is stored and not what is on
// screen. The state of the print button is renewed only when this total is asked for.
store::Decimal BcmdWindow::storedTotal() {
  const auto lines = orderLines(ui::data(), number());
  print_->setEnabled(!lines.empty());
  return orderTotal(lines);
}

void BcmdWindow::orderChosen() {
  if (orders_->currentIndex() < 0) return;
  const qint64 n = orders_->currentText().toLongLong();
  const auto header = orderHeader(ui::data(), n);
  if (!header) {
    fillOrders();  // deleted meanwhile on another workstation
    return;
  }
  supplierName_ = header->nom_frn;
  // findText() gives -1 for a supplier no longer in the list, which leaves the box without a
  // selection. supplierName_ still holds the header's name for new lines and for the print.
  supplier_->setCurrentIndex(supplier_->findText(store::trimmedRight(header->nom_frn).toString()));
  number_->setText(store::wholeNumberText(n));
  // Tells storeLine() that the header exists, so new lines join this order.
  stored_ = true;
  setEntryInProgress(true);
  lines_->open();
  lines_->entry()->load(entryLines(orderLines(ui::data(), n)));
  lines_->showTotal();
}

void BcmdWindow::print() {
  const qint64 n = number();
  const auto lines = orderLines(ui::data(), n);
  // When no header is found, one is made up from the number and the supplier name on screen, with
  // an empty date.
  const store::nbcmd header =
      orderHeader(ui::data(), n).value_or(store::nbcmd{n, QDate(), supplierName_, {}});
  deliver(purchaseOrder(header, lines), this);
}

// Only a stored order, after a confirmed question, is deleted. The window is emptied in every
// case, even when the user answers no.
void BcmdWindow::deleteOrder() {
  const qint64 n = number();
  if (n == 0) {
    ui::prompts().tell(this, kAttention, kNothingToDelete);
  } else if (!orderHeader(ui::data(), n)) {
    ui::prompts().tell(this, kAttention, kOrderNotStored);
  } else if (ui::prompts().ask(this, kRemoveTitle, kRemoveQuestion)) {
    // The namespace is needed: the member function of the same name hides the free one inside this
    // class.
    purchasing::deleteOrder(ui::data(), n);
  }
  annuler();
  autre_->setFocus();
}

}  // namespace purchasing
