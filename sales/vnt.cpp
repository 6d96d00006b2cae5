/*
 * Leads the entry of a sale invoice through a fixed sequence in which completing one header field
 * enables the next, until choosing the depot locks the header and opens the document frame for
 * lines, fees and payment. annuler() defines the idle state and runs at construction, before a new
 * invoice and after a stored one. autreFacture() starts the sequence; valider() reads the widgets
 * into one SaleEntry, stores it, prints it and clears the window. The representative's fields
 * exist only in that configuration, so the steps test representative_ for null before using them.
 */
#include "sales/vnt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/document_frame.h"
#include "resources/resources.h"
#include "sales/invoice_print.h"
#include "sales/sale_rules.h"
#include "sales/sale_window_parts.h"
#include "shell/amount_in_words.h"
#include "store/lookups.h"
#include "store/schema.h"
#include "store/tables.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/name_list.h"
#include "ui/validators.h"

namespace sales {

VntWindow::VntWindow(Kind kind, QWidget* parent)
    : ui::Window(
          kind == Kind::Direct ? QStringLiteral("vnt") : QStringLiteral("vntrpr"),
          kind == Kind::Direct ? QStringLiteral("Vente") : QStringLiteral("Vente_Représentant"),
          parent),
      kind_(kind) {
  // The chain must exist before build(), which registers its handlers on it and passes it to the
  // document frame. annuler() comes last because it touches the widgets that build() creates.
  chain_ = new ui::FieldChain(this);
  setEntryChain(chain_);
  setBackground(resources::picture(QStringLiteral("plan.bmp")));
  build();
  annuler();
}

void VntWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto* header = new QGridLayout;

  auto label = [this](const QString& text) { return new QLabel(text, this); };
  // The row counter lets both configurations share the code below: "Type Client" lands on row 1
  // under the representative's row, and on row 0 in a direct sale.
  int row = 0;
  if (throughRepresentative()) {
    representative_ = ui::listBox(this, "nom_rpr");
    rate_ = ui::textBox(this, "comm");
    rate_->setValidator(new ui::NumberValidator(2, 2, rate_));
    rate_->setAlignment(Qt::AlignRight);
    header->addWidget(label(QStringLiteral("Représentant")), row, 0);
    header->addWidget(representative_, row, 1);
    header->addWidget(label(QStringLiteral("Commission")), row, 2);
    header->addWidget(rate_, row, 3);
    header->addWidget(label(QStringLiteral("%")), row, 4);
    ++row;
  }
  type_ = ui::listBox(this, "type");
  type_->addItems({kOfficialClient, kWalkInClient});
  client_ = ui::listBox(this, "nom_cln");
  typedName_ = ui::textBox(this, "nom_cln1", store::fieldWidth(&store::cln::nom_cln));
  depot_ = ui::listBox(this, "lib_dpt");
  header->addWidget(label(QStringLiteral("Type Client")), row, 0);
  header->addWidget(type_, row, 1);
  ++row;
  header->addWidget(label(QStringLiteral("Client")), row, 0);
  // The client list and the typed name occupy the same grid cell, so only one of them should be
  // visible at a time; annuler() goes back to the list.
  header->addWidget(client_, row, 1, 1, 3);
  header->addWidget(typedName_, row, 1, 1, 3);
  ++row;
  header->addWidget(label(QStringLiteral("Dépôt")), row, 0);
  header->addWidget(depot_, row, 1, 1, 3);
  layout->addLayout(header);

  documents::DocumentSetup setup;
  setup.lines.table = QStringLiteral("factvnt");
  setup.lines.merge = documents::LineMerge::ReplaceSamePrice;
  setup.lines.price = documents::PriceSource::Proposed;
  setup.lines.proposedPrice = proposedPrice;
  // The client is looked up when the hint is asked for, not when the window is built, so the hint
  // follows the header as it stands at that moment.
  setup.lines.hint = [this](const store::pce& part) -> std::optional<store::Decimal> {
    auto& db = ui::data();
    const QString client = store::idByName(db.open<store::cln>(), &store::cln::nom_cln,
                                           &store::cln::id_cln, clientName());
    return earlierSalePrice(db.open<store::vnt>(), db.open<store::detvnt>(), part.cd_pce, client);
  };
  // depotId() is read again at each check, for the same reason: no depot is chosen yet while the
  // window is being built.
  setup.lines.check = [this](const documents::LineCheck& c) { return depotHolds(depotId(), c); };
  setup.lines.maxQuantity = kMaxLineQuantity;
  setup.lines.quantityDigits = kQuantityDigits;
  setup.lines.texts.hintLabel = kEarlierPriceLabel;
  setup.lines.keepBarcodeAfterAdd = !throughRepresentative();
  setup.lines.codeOpenAfterLine = true;
  setup.lines.texts.nameHeading = QStringLiteral("PIECE");
  setup.lines.texts.quantityHeading = QStringLiteral("QUANTITE");
  setup.lines.texts.refHeading = QStringLiteral("REF");
  if (throughRepresentative()) {
    setup.lines.texts.idleNameHeading = QStringLiteral("Pièce");
    setup.lines.texts.idleQuantityHeading = QStringLiteral("Quantité");
    setup.lines.texts.idleRefHeading = QStringLiteral("Réf");
  } else {
    setup.lines.texts.idleNameHeading = QStringLiteral("PIECE");
    setup.lines.texts.idleQuantityHeading = QStringLiteral("QUANTITE");
    setup.lines.texts.idleRefHeading = QStringLiteral("REF");
  }
  setup.direction = store::MoneyDirection::In;
  setup.totalBox = QStringLiteral("mont_vnt");
  setup.feesBox = QStringLiteral("frs_vnt");
  setup.payment = documents::PaymentNames::sale();
  setup.paymentRules.noCashAccount = kNoCashAccount;
  // Given as a function because the client type can differ from one invoice to the next: a walk-in
  // client is limited to cash, while the other type may split the payment freely.
  setup.split = [this] {
    return walkIn() ? documents::PaymentBlock::Split::CashOnly
                    : documents::PaymentBlock::Split::Free;
  };
  document_ = new documents::DocumentFrame(
      std::move(setup), *chain_,
      [this](bool ready) {
        // The button is created only after the frame, so this test covers a call that arrives
        // while valider_ is still null.
        if (valider_) valider_->setEnabled(ready);
      },
      this);
  document_->side()->addStretch(1);  // the payment's rows kept together at the top
  layout->addWidget(document_);

  auto* buttons = new QHBoxLayout;
  c1_ = ui::namedButton(this, "c1", QStringLiteral("Autre Facture"));
  buttons->addWidget(c1_);
  valider_ = ui::namedButton(this, "c2", QStringLiteral("Valider"));
  buttons->addWidget(valider_);
  c4_ = ui::namedButton(this, "c4", QStringLiteral("Annuler"));
  buttons->addWidget(c4_);
  layout->addLayout(buttons);

  // The header's lists follow the chain's list rule, as the purchase's do: the arrows only
  // browse; Enter, a pick or leaving the list after moving it chooses.
  auto quietChoice = [this](QComboBox* l, std::function<void()> step) {
    chain_->onChoice(l, [this, step = std::move(step)] { runStep(step); });
  };
  onClick(c1_, [this] { autreFacture(); });
  onClick(valider_, [this] { valider(); });
  onClick(c4_, [this] { annuler(); });
  setClearing(c1_);
  setClearing(c4_);
  // Only the representative's window has these two fields; in a direct sale both pointers stay
  // null.
  if (representative_) {
    quietChoice(representative_, [this] { representativeChosen(); });
    chain_->onLeave(rate_, [this] { rateLeft(); });
  }
  quietChoice(type_, [this] { typeChosen(); });
  quietChoice(client_, [this] { clientChosen(); });
  chain_->onLeave(typedName_, [this] { typedNameLeft(); });
  quietChoice(depot_, [this] { depotChosen(); });
}

void VntWindow::start() {
  shell::clearChaine();
  c1_->setFocus();
}

QString VntWindow::clientName() const {
  return walkIn() ? typedName_->text() : client_->currentText();
}

bool VntWindow::walkIn() const { return type_->currentText() == kWalkInClient; }

qint64 VntWindow::depotId() const {
  return store::idByName(ui::data().open<store::dpt>(), &store::dpt::lib_dpt, &store::dpt::id_dpt,
                         depot_->currentText());
}

// Brings the window back to idle from whatever step it is in. Only "Autre Facture" and "Annuler"
// end up enabled here; the header fields wait for autreFacture() and the steps after it.
void VntWindow::annuler() {
  setEntryInProgress(false);
  chain_->quietly([this] {
    // Only the selection is removed, because the two client types are added once, in build(). The
    // depot and representative lists are emptied instead, since autreFacture() fills them again
    // for each invoice.
    type_->setCurrentIndex(-1);
    client_->clear();
    typedName_->clear();
    depot_->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{type_, client_, typedName_, depot_, valider_})
      w->setEnabled(false);
    if (representative_) {
      representative_->clear();
      rate_->clear();
      representative_->setEnabled(false);
      rate_->setEnabled(false);
    }
    client_->show();
    typedName_->hide();
    document_->reset();
    c1_->setEnabled(true);
    c4_->setEnabled(true);
  });
}

void VntWindow::autreFacture() {
  annuler();
  // Must follow annuler(), which sets the same flag to false.
  setEntryInProgress(true);
  // The list is filled now but stays disabled until the client step enables it, so the names date
  // from the start of the invoice.
  ui::fillNames(depot_, &store::dpt::lib_dpt);
  if (representative_) {
    ui::fillNames(representative_, &store::rpr::nom_rpr);
    representative_->setEnabled(true);
    representative_->setFocus();
    // With a representative the type stays closed at this point; rateLeft() opens it once the rate
    // is accepted.
    return;
  }
  type_->setEnabled(true);
  type_->setFocus();
}

void VntWindow::representativeChosen() {
  if (representative_->currentIndex() < 0) return;
  rate_->setEnabled(true);
  rate_->setFocus();
}

// An empty, unreadable or negative rate leaves the type disabled, so the entry cannot go further.
// A rate of 0 is accepted: a representative may sell without commission.
void VntWindow::rateLeft() {
  const auto rate = ui::numberOf(rate_->text());
  if (!rate || *rate < 0) return;
  type_->setEnabled(true);
  type_->setFocus();
}

void VntWindow::typeChosen() {
  if (type_->currentIndex() < 0) return;  // an empty type opens nothing
  // Another type empties the client: the depot waits for the new one, so no line is ever
  // entered without a client.
  depot_->setEnabled(false);
  showClientBox(type_, client_, typedName_);
}

void VntWindow::clientChosen() {
  if (client_->currentIndex() < 0) return;
  depot_->setEnabled(true);
  depot_->setFocus();
}

void VntWindow::typedNameLeft() {
  depot_->setEnabled(true);
  depot_->setFocus();
}

// The header is locked before the lines open because they depend on it: the hint reads the client
// and the stock check reads the depot for each line. A depot changed halfway would leave earlier
// lines checked against another one.
void VntWindow::depotChosen() {
  if (depot_->currentIndex() < 0) return;
  for (QWidget* w : std::initializer_list<QWidget*>{depot_, client_, typedName_, type_})
    w->setEnabled(false);
  if (representative_) {
    representative_->setEnabled(false);
    rate_->setEnabled(false);
  }
  document_->open();
}

void VntWindow::valider() {
  SaleEntry e;
  e.clientType = type_->currentText();
  e.clientName = clientName();
  e.depotName = depot_->currentText();
  for (const auto& l : document_->lines().rows())
    e.lines.push_back({l.cd_pce, l.qte, l.pu, l.rem, {}});
  e.fees = document_->fees();
  e.payment = document_->payment();
  if (representative_) {
    // rateLeft() has already required a readable rate before the entry could go on, so the 0 is
    // only a fallback.
    e.representative =
        Representative{representative_->currentText(), ui::numberOf(rate_->text()).value_or(0)};
  }
  const SaleOutcome outcome = storeSale(ui::data(), e);
  if (outcome.refusal) {
    // The window is not cleared on a refusal: header, lines and payment stay as entered, so the
    // user can correct them or cancel.
    showRefusal(*outcome.refusal);
    return;
  }
  // Printed once the write is done: no folder lock is held while the preview is open.
  printInvoice(ui::data(),
               {outcome.header, printedLines(document_->lines()), e, typedName_->text()}, this);
  // Clearing has to wait until after the print, whose arguments are read from the document's lines
  // and from typedName_.
  annuler();
  c1_->setFocus();
}

}  // namespace sales
