/*
 * Reopens a stored purchase by its number, lets the lines frame collect what is given back and
 * what is added, and stores both as one ReturnEntry. purchase_ is the shared state: numberChosen()
 * fills it, annuler() empties it, and the callbacks set up in build() read it when they run. The
 * frame reports when the document is ready, which enables the button that leads to valider().
 */
#include "purchasing/ret_ach.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/difference_settlement.h"
#include "documents/document_frame.h"
#include "documents/stored_document_display.h"
#include "purchasing/purchase_store.h"
#include "reference/table_help.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"

namespace purchasing {

namespace {

// Serves both the check of the lines given back and the stored entry, so the two see the same
// code, quantity, price and discount.
std::vector<ReturnLine> rowsOf(const documents::DocumentLines& list) {
  std::vector<ReturnLine> rows;
  for (const auto& l : list.rows()) rows.push_back({l.cd_pce, l.qte, l.pu, l.rem});
  return rows;
}

}  // namespace

// build() hands *chain_ to the frame, and annuler() clears the display and the frame, so neither
// call can move up.
RetAchWindow::RetAchWindow(QWidget* parent)
    : ui::Window(QStringLiteral("ret_ach"), QStringLiteral("Retour_Pièces_Achat"), parent) {
  chain_ = new ui::FieldChain(this);
  build();
  annuler();
}

void RetAchWindow::build() {
  auto* layout = new QVBoxLayout(this);

  // Created before the frame, which receives it as its header, and before the buttons, which are
  // wired to its numbers.
  display_ = new documents::StoredDocumentDisplay(documents::StoredHeadNames::purchase(), nullptr);
  documents::ReturnLinesSetup setup;
  setup.newPartButton = QStringLiteral("c3");
  setup.givenBackTotal = QStringLiteral("mont_achtr");
  setup.addedTotal = QStringLiteral("mont_achta");
  setup.newTotal = QStringLiteral("mont");
  // A line is given back by its lot: neither the line nor its lot may have moved since.
  setup.pickRefusal = [this](const documents::StoredDocumentLine& l) {
    // The callbacks read purchase_ without testing it, so they may run only between a successful
    // numberChosen() and the next annuler().
    return givenBackRefusal(ui::data(), purchase_->header.num_acht,
                            {{l.code, l.quantity, l.price, l.discount}});
  };
  // What the list already gives back of this line and its lot counts with the entry.
  setup.givenBackRefusal = [this](const documents::StoredDocumentLine& l, qint64 quantity,
                                  const documents::DocumentLines& givenBack) {
    std::vector<ReturnLine> list = rowsOf(givenBack);
    // The entry is added as a row of its own, not summed here: 2 already listed and 3 being
    // entered reach the check as two rows.
    list.push_back({l.code, quantity, l.price, l.discount});
    return givenBackRefusal(ui::data(), purchase_->header.num_acht, list);
  };
  documents::StoredDocumentSetup stored;
  stored.lines = std::move(setup);
  stored.header = display_;
  stored.direction = store::MoneyDirection::Out;
  stored.settlement = documents::DifferenceNames{QStringLiteral("av"), QStringLiteral("lib_cpt"),
                                                 QStringLiteral("c5")};
  // frame_ is assigned only further down. That works because the lambda captures the window and
  // reads frame_ when it runs, as it does the supplier's remaining credit.
  stored.creditCheck = [this]() -> store::Verdict {
    return documents::creditRefusal(
        frame_->storedLines().difference(),
        reference::creditLeft(ui::data().open<store::crdfrn>(), &store::crdfrn::id_frn,
                              purchase_->header.id_frn),
        {kAttention, kNoCredit});
  };
  frame_ = new documents::DocumentFrame(
      std::move(stored), *this, *chain_,
      [this](bool ready) {
        valider_->setEnabled(ready);
        if (ready) valider_->setFocus();
      },
      this);
  layout->addWidget(frame_);

  const auto b =
      documents::storedDocumentButtons(*this, layout, display_->numbers(),
                                       {[this] { autreFacture(); }, [this] { valider(); },
                                        [this] { annuler(); }, [this] { numberChosen(); }});
  c1_ = b.autreFacture;
  valider_ = b.valider;
  c4_ = b.annuler;
}

// The opening leaves every box, the lists and the buttons but two disabled.
void RetAchWindow::start() { c1_->setFocus(); }

void RetAchWindow::annuler() {
  setEntryInProgress(false);
  purchase_.reset();
  display_->clear();
  frame_->reset();
}

void RetAchWindow::autreFacture() {
  // Drops the previous purchase and its lines before other numbers are offered.
  annuler();
  setEntryInProgress(true);
  display_->offer(purchaseNumbers(ui::data()));
}

void RetAchWindow::numberChosen() {
  const qint64 n = display_->chosenNumber();
  // 0 is taken as no number chosen, which is not refused.
  if (n == 0) return;
  auto& db = ui::data();
  auto loaded = db.read([&] { return loadPurchase(db, n); });
  if (!loaded) {
    showRefusal({kInformation, kNoPurchaseToChange});
    return;
  }
  // Replaced only once the loading has succeeded: after a refusal the purchase shown before is
  // still the current one.
  purchase_ = std::move(loaded);
  display_->show(purchase_->head());
  std::vector<documents::StoredDocumentLine> lines;
  for (const StoredLine& l : purchase_->listedLines())
    lines.push_back({l.line.cd_pce, l.partName, l.line.qte, l.line.pu, l.line.rem});
  frame_->showDocument(purchase_->header.mont_acht, std::move(lines));
}

// After a refusal the purchase and both lists stay as they are, so the user can change them and
// try again; the window is reset only once the return is stored.
void RetAchWindow::valider() {
  if (!purchase_) return;
  ReturnEntry e;
  e.number = purchase_->header.num_acht;
  e.givenBack = rowsOf(frame_->storedLines().givenBack());
  e.added = rowsOf(frame_->storedLines().added());
  // Read once, so the credit choice, the cash and the account stored belong to the same
  // settlement.
  const documents::DifferenceSettlement settled = frame_->settlement();
  e.onCredit = settled.onCredit;
  e.cash = settled.cash;
  e.accountName = settled.account;
  if (const auto refused = storePurchaseReturn(ui::data(), e)) {
    showRefusal(*refused);
    return;
  }
  annuler();
  c1_->setFocus();
}

}  // namespace purchasing
