/*
 * Runs the return of parts for both a sale and a voucher, onSale() selecting what differs.
 * numberChosen() loads the document into shown_ and passes its lines to the frame, where the user
 * gives parts back and adds others under the rules set in build(). valider() then collects both
 * lists and stores them through the function for that kind of document. A sale also settles the
 * difference in money or on credit, which a voucher does not. shown_ is shared by the frame's
 * callbacks, so it has to stay set while a document is displayed.
 */
#include "sales/return_window.h"

#include <algorithm>
#include <utility>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/difference_settlement.h"
#include "documents/document_frame.h"
#include "documents/stored_document_display.h"
#include "sales/sale_return.h"
#include "sales/sale_rules.h"
#include "sales/sale_store.h"
#include "sales/sale_window_parts.h"
#include "sales/voucher_store.h"
#include "store/ledgers.h"
#include "store/payment_posting.h"
#include "store/stock.h"
#include "store/text.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"

namespace sales {

namespace {

using store::Decimal;

const QString kMoved = QStringLiteral("Piéce mouventée après l'achat");

}  // namespace

ReturnWindow::ReturnWindow(const QString& name, Document document, QWidget* parent)
    : ui::Window(name, QStringLiteral("Retour_Pièces_Vente"), parent), document_(document) {
  // Created before build(), which hands it to the frame by reference.
  chain_ = new ui::FieldChain(this);
  build();
  // Comes last because it resets the boxes, the number list and the frame that build() creates.
  annuler();
}

// Builds the top part and also assigns the member boxes, so build() has to call it before it
// passes numbers_ to the buttons. The widget has no parent here; it is handed to the frame through
// the setup.
QWidget* ReturnWindow::header() {
  auto* widget = new QWidget;
  auto shown = [widget](const char* name) {
    auto* box = ui::shownBox(widget, name);
    box->setAlignment(Qt::AlignRight);
    return box;
  };
  auto label = [widget](const QString& text) { return new QLabel(text, widget); };
  const QString dots = QStringLiteral("..................................");

  auto* header = new QGridLayout(widget);
  header->setContentsMargins(0, 0, 0, 0);
  numbers_ = ui::listBox(widget, onSale() ? "num_vnt" : "num_bon");
  date_ = ui::shownBox(widget, "date");
  client_ = ui::shownBox(widget, "nom_cln");
  total_ = shown("mont");
  // "Bon Numéro" has a shorter row of dots than the other labels.
  header->addWidget(label(onSale() ? QStringLiteral("Numéro Facture") + dots
                                   : QStringLiteral("Bon Numéro") + dots.left(29)),
                    0, 0);
  header->addWidget(numbers_, 0, 1);
  header->addWidget(label(QStringLiteral("Date") + dots), 1, 0);
  header->addWidget(date_, 1, 1);
  header->addWidget(label(QStringLiteral("Client") + dots), 2, 0);
  header->addWidget(client_, 2, 1, 1, 3);
  header->addWidget(label(onSale() ? QStringLiteral("Total Facture") : QStringLiteral("Total")), 3,
                    0);
  header->addWidget(total_, 3, 1);
  header->addWidget(label(QStringLiteral("DHS")), 3, 2);
  // Only a sale has these five payment boxes. On a voucher they are never created, hence the
  // pointer test in annuler().
  if (onSale()) {
    advance_ = shown("av_vnt");
    cheque_ = shown("mont_chcln");
    chequeNumber_ = ui::shownBox(widget, "num_chcln");
    debitDate_ = ui::shownBox(widget, "dtdb_chcln");
    rest_ = shown("reste");
    header->addWidget(label(QStringLiteral("Avance")), 4, 0);
    header->addWidget(advance_, 4, 1);
    header->addWidget(label(QStringLiteral("DHS")), 4, 2);
    auto* cheque = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{label(QStringLiteral("Montant")), cheque_,
                                                      label(QStringLiteral("DHS")),
                                                      label(QStringLiteral("N°")), chequeNumber_}) {
      cheque->addWidget(w);
    }
    header->addWidget(label(QStringLiteral("Chèque")), 5, 0);
    header->addLayout(cheque, 5, 1, 1, 3);
    header->addWidget(label(QStringLiteral("Date débit prévu")), 6, 0);
    header->addWidget(debitDate_, 6, 1);
    header->addWidget(label(QStringLiteral("Reste")), 7, 0);
    header->addWidget(rest_, 7, 1);
    header->addWidget(label(QStringLiteral("DHS")), 7, 2);
  }
  return widget;
}

void ReturnWindow::build() {
  auto* layout = new QVBoxLayout(this);
  documents::ReturnLinesSetup setup;
  setup.merge = documents::LineMerge::ReplaceSamePrice;
  setup.newPartButton = QStringLiteral("nouv");
  setup.givenBackTotal = QStringLiteral("tot_retour");
  setup.addedTotal = QStringLiteral("tot_renouv");
  setup.newTotal = QStringLiteral("nouv_mont");
  setup.idleHeadings = {QStringLiteral("Pièce"), QStringLiteral("Quantité"),
                        QStringLiteral("Code")};
  setup.askOnEmptyList = onSale();
  // The first line of that code is the one a return comes off.
  setup.lineGivenBack = [this](const documents::StoredDocumentLine& clicked) {
    // The clicked row is exchanged for the first line of the same code, compared trimmed and in
    // capitals. If a part was sold on two lines, 5 at 10,00 then 2 at 12,00, a click on the second
    // yields the first, with its quantity 5 and price 10,00. The result is used without testing
    // for the end, so the clicked code must be one of those in shown_->lines, which numberChosen()
    // gave to the frame.
    const auto line =
        std::find_if(shown_->lines.begin(), shown_->lines.end(), [&](const CancelLine& l) {
          return store::same(l.code.trimmed().toUpper(), clicked.code.trimmed().toUpper());
        });
    return documents::StoredDocumentLine{line->code, line->name, line->quantity, line->price,
                                         line->discount};
  };
  setup.pickRefusal = [this](const documents::StoredDocumentLine& l) -> store::Verdict {
    // Checked as soon as the line is picked, against the depot of the document and the price and
    // quantity of that line, before any quantity to return is typed.
    if (movedSinceSold(ui::data().open<store::stk>(), l.code, shown_->depot, l.price, l.quantity))
      return store::warning(kMoved);
    return std::nullopt;
  };
  setup.givenBackRefusal = [](const documents::StoredDocumentLine& l, qint64 quantity,
                              const documents::DocumentLines&) -> store::Verdict {
    // The whole line may come back: for a line of 5, a return of 5 passes and 6 is refused.
    if (quantity > l.quantity) return store::warning(kBadQuantity);
    return std::nullopt;
  };
  setup.proposedPrice = [](const store::pce& part) -> std::optional<Decimal> {
    return proposedPrice(part).rounded(2);
  };
  // The part's other added rows count too, but not the one this entry would replace.
  setup.addedRefusal = [this](const store::pce& part, qint64 quantity, const Decimal& price,
                              const Decimal& discount, const documents::DocumentLines& added) {
    // The typed quantity and that of the part's other rows are passed separately. With a row of 2
    // at 60,00 and one of 4 at 50,00 already added, an entry of 3 at 50,00 with the same discount
    // sends 3 and 2: the row of 4 would be replaced.
    return depotHolds(
        stockDepot(),
        documents::LineCheck{part, quantity,
                             added.quantityOnOtherLines(part.cd_pce, price, discount), 0, nullptr});
  };
  documents::StoredDocumentSetup stored;
  // From here the line rules belong to the frame's setup, so every one of them has to be filled in
  // above.
  stored.lines = std::move(setup);
  stored.header = header();
  stored.direction = store::MoneyDirection::In;
  // A voucher gets neither settlement names nor a credit check, in line with valider(), which
  // reads a settlement only for a sale.
  if (onSale()) {
    stored.settlement = documents::DifferenceNames{
        QStringLiteral("avance"), QStringLiteral("lib_cpt"), QStringLiteral("credit")};
    stored.creditCheck = [this]() -> store::Verdict {
      const store::Refusal noCredit{kCreditTitle, kNoClientCredit};
      // A sale with no client id has no account to charge, so credit is refused before any ledger
      // is opened.
      if (shown_->clientId.trimmed().isEmpty()) return noCredit;
      // frame_ is assigned further down; this is sound only because the callback looks it up when
      // it runs, once the frame exists.
      return documents::creditRefusal(frame_->storedLines().difference(),
                                      store::creditLeft(ui::data().open<store::crdcln>(),
                                                        &store::crdcln::id_cln, shown_->clientId),
                                      noCredit);
    };
  }
  // A voucher's return moves no money: "Valider" opens once a row was added.
  frame_ = new documents::DocumentFrame(
      std::move(stored), *this, *chain_,
      [this](bool ready) {
        // valider_ is assigned at the end of build(), so the frame must not report readiness while
        // it is being constructed. The first reset comes later, from annuler().
        valider_->setEnabled(ready);
        // On a voucher the button opens but the focus stays where it is, so the user can go on
        // adding rows.
        if (ready && onSale()) valider_->setFocus();
      },
      this);
  layout->addWidget(frame_);

  const auto b =
      documents::storedDocumentButtons(*this, layout, numbers_,
                                       {[this] { autreFacture(); }, [this] { valider(); },
                                        [this] { annuler(); }, [this] { numberChosen(); }});
  autre_ = b.autreFacture;
  valider_ = b.valider;
  annuler_ = b.annuler;
}

void ReturnWindow::start() { autre_->setFocus(); }

// Drops the document and returns every box to its idle state. It serves the constructor, the
// cancel button, the start of a new choice and the end of a successful store.
void ReturnWindow::annuler() {
  setEntryInProgress(false);
  chain_->quietly([this] {
    shown_.reset();
    for (QLineEdit* box : {date_, client_, total_}) box->clear();
    for (QLineEdit* box : {advance_, cheque_, chequeNumber_, debitDate_, rest_})
      if (box) box->clear();
    numbers_->clear();
    numbers_->setEnabled(false);
    frame_->reset();
  });
}

void ReturnWindow::autreFacture() {
  annuler();
  // Has to follow annuler(), which ends the entry in progress.
  setEntryInProgress(true);
  // Sales are offered through saleNumbers(), whereas for vouchers the whole number column of the
  // table is listed, including those numberChosen() will refuse as invoiced.
  const std::vector<qint64> numbers =
      onSale() ? saleNumbers(ui::data())
               : ui::data().open<store::bon>().column(&store::bon::num_bon);
  for (qint64 n : numbers) numbers_->addItem(QString::number(n));
  // A combo box selects the first item added to it when empty. Removing that selection makes the
  // user choose a number explicitly.
  numbers_->setCurrentIndex(-1);
  numbers_->setEnabled(true);
  numbers_->setFocus();
}

void ReturnWindow::numberChosen() {
  bool ok = false;
  // An empty or non-numeric text fails the conversion and leaves the window unchanged.
  const qint64 number = numbers_->currentText().toLongLong(&ok);
  if (!ok) return;
  shown_ = onSale() ? saleToCancel(ui::data(), number) : voucherToReturn(ui::data(), number);
  // The number list stays enabled after this refusal, so another number can be chosen, and the
  // empty shown_ makes valider() do nothing.
  if (!shown_) {
    showRefusal(store::Refusal{kInformation, kNoSuchDocument});
    return;
  }
  if (shown_->invoiced) {
    // Refused as soon as it is chosen, as its store would be: no return is entered for nothing.
    shown_.reset();
    showRefusal(store::warning(kVoucherInvoiced));
    return;
  }
  date_->setText(shown_->date.toString(QStringLiteral("dd/MM/yyyy")));
  client_->setText(shown_->clientName.trimmed());
  ui::setNumber(total_, shown_->total, 2);
  if (onSale()) {
    ui::setNumber(advance_, shown_->advance, 2);
    ui::setNumber(cheque_, shown_->cheque, 2);
    chequeNumber_->setText(shown_->chequeNumber.trimmed());
    debitDate_->setText(shown_->debitDate.toString(QStringLiteral("dd/MM/yyyy")));
    ui::setNumber(rest_, store::restOf(shown_->total, shown_->advance, shown_->cheque), 2);
  }
  // The list closes once a document is accepted: changing shown_ during the entry would separate
  // it from the rows already given back or added.
  numbers_->setEnabled(false);
  // A separate copy goes to the frame; shown_ keeps its own lines for the search made when one is
  // picked.
  std::vector<documents::StoredDocumentLine> lines;
  for (const CancelLine& l : shown_->lines)
    lines.push_back({l.code, l.name, l.quantity, l.price, l.discount});
  frame_->showDocument(shown_->total, std::move(lines));
}

// The depot the stock check of an addition reads: the sale's, or the seller's read now.
qint64 ReturnWindow::stockDepot() const {
  // For a sale, shown_ must be set. For a voucher the depot is read again at each check, so it
  // follows the seller's current one.
  return onSale() ? shown_->depot : sellerDepot(ui::data());
}

void ReturnWindow::valider() {
  if (!shown_) return;
  // A returned part carries only its code and quantity, while an added one also carries the price
  // and discount entered for it.
  std::vector<ReturnedPart> returned;
  for (const auto& r : frame_->storedLines().givenBack().rows())
    returned.push_back({r.cd_pce, r.qte});
  std::vector<AddedPart> added;
  for (const auto& a : frame_->storedLines().added().rows())
    added.push_back({a.cd_pce, a.qte, a.pu, a.rem});
  ReturnOutcome outcome;
  if (onSale()) {
    SaleReturnEntry e;
    e.number = shown_->number;
    e.returned = std::move(returned);
    e.added = std::move(added);
    // The settlement is read at the moment of storing, so it reflects the last choice made in the
    // frame.
    const documents::DifferenceSettlement settled = frame_->settlement();
    e.settlement = settled.onCredit ? Settlement::Credit : Settlement::Cash;
    e.cash = settled.cash;
    e.cashAccount = settled.account;
    outcome = storeSaleReturn(ui::data(), e);
  } else {
    VoucherReturnEntry e;
    e.number = shown_->number;
    e.returned = std::move(returned);
    e.added = std::move(added);
    outcome = storeVoucherReturn(ui::data(), e);
  }
  // A refusal leaves the document and both lists in place, so the user can correct the entry and
  // confirm again. Only a store without refusal clears the window.
  if (outcome.refusal) {
    showRefusal(*outcome.refusal);
    return;
  }
  annuler();
  autre_->setFocus();
}

}  // namespace sales
