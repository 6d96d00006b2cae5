#include "sales/compt.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/line_entry.h"
#include "resources/resources.h"
#include "sales/sale_store.h"
#include "sales/sale_window_parts.h"
#include "shell/amount_in_words.h"
#include "store/tables.h"
#include "store/text.h"
#include "ui/controls.h"
#include "ui/field_chain.h"

namespace sales {

ComptWindow::ComptWindow(QWidget* parent)
    : ui::Window(QStringLiteral("compt"), QStringLiteral("Comptoire"), parent) {
  chain_ = new ui::FieldChain(this);
  setEntryChain(chain_);
  setBackground(resources::picture(QStringLiteral("fond.bmp")));
  build();
  annuler();
}

void ComptWindow::build() {
  auto* layout = new QVBoxLayout(this);
  documents::LinePolicies p;
  p.table = QStringLiteral("factbonc");
  p.merge = documents::LineMerge::ReplaceSamePrice;
  p.price = documents::PriceSource::ProposedTyped;
  p.proposedPrice = proposedPrice;
  p.check = [](const documents::LineCheck& c) { return depotHolds(currentSellerDepot(), c); };
  p.entryModes = false;
  p.discountTested = false;
  p.keepBarcodeAfterAdd = true;
  p.maxQuantity = kMaxLineQuantity;
  p.quantityDigits = kQuantityDigits;
  p.texts.codeLabel = QStringLiteral("Réf ........");
  p.texts.barcodeLabel = QStringLiteral("Barre ........");
  p.texts.priceLabel = QStringLiteral("PU ........");
  p.texts.idleNameHeading = QStringLiteral("PIECE");
  p.texts.idleRefHeading = QStringLiteral("Réf");
  lines_ = new documents::LineEntry(std::move(p), *chain_, this);
  lines_->onLinesChanged = [this] { showTotal(); };
  lines_->onFinished = [this] {
    valider_->setEnabled(true);
    invoiceAsked_->setEnabled(true);
    valider_->setFocus();
  };
  layout->addWidget(lines_);

  auto* bottom = new QHBoxLayout;
  total_ = ui::shownBox(this, "mont_bon");
  total_->setAlignment(Qt::AlignRight);
  invoiceAsked_ = new QCheckBox(QStringLiteral("Demande Facture"), this);
  invoiceAsked_->setObjectName(QStringLiteral("fact"));
  bottom->addWidget(new QLabel(QStringLiteral("Total ........"), this));
  bottom->addWidget(total_);
  bottom->addWidget(new QLabel(QStringLiteral("DHS"), this));
  bottom->addWidget(invoiceAsked_);
  layout->addLayout(bottom);

  auto* buttons = new QHBoxLayout;
  nouveau_ = ui::namedButton(this, "c1", QStringLiteral("Nouveau"));
  buttons->addWidget(nouveau_);
  add_ = ui::namedButton(this, "add", QStringLiteral("add"));
  buttons->addWidget(add_);
  valider_ = ui::namedButton(this, "c2", QStringLiteral("Valider"));
  buttons->addWidget(valider_);
  annuler_ = ui::namedButton(this, "c4", QStringLiteral("Annuler"));
  buttons->addWidget(annuler_);
  layout->addLayout(buttons);
  setClearing(nouveau_);
  setClearing(annuler_);

  onClick(nouveau_, [this] { nouveau(); });
  onClick(valider_, [this] { valider(); });
  onClick(annuler_, [this] { annuler(); });
  onClick(add_, [this] {
    if (auto* barcode = findChild<QWidget*>(QStringLiteral("bar_pce")); barcode->isEnabled())
      barcode->setFocus();
  });
}

void ComptWindow::start() {
  shell::clearChaine();
  nouveau_->setFocus();
}

void ComptWindow::showTotal() { total_->setText(store::numberText(lines_->lines().total(), 2)); }

void ComptWindow::annuler() {
  setEntryInProgress(false);
  chain_->quietly([this] {
    lines_->reset();
    total_->clear();
    invoiceAsked_->setChecked(false);
    invoiceAsked_->setEnabled(false);
    valider_->setEnabled(false);
  });
}

void ComptWindow::nouveau() {
  annuler();
  setEntryInProgress(true);
  lines_->open();
  showTotal();
}

void ComptWindow::valider() {
  VoucherEntry e;
  e.kind = VoucherKind::Counter;
  e.invoiceAsked = invoiceAsked_->isChecked();
  if (!storeAndPrintVoucher(*this, e, lines_->lines(), {})) return;
  annuler();
  nouveau_->setFocus();
}

}  // namespace sales
