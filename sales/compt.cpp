#include "sales/compt.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/document_frame.h"
#include "resources/resources.h"
#include "sales/sale_lines.h"
#include "sales/voucher_print.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"

namespace sales {

ComptWindow::ComptWindow(QWidget* parent)
    : ui::Window(QStringLiteral("compt"), QStringLiteral("Comptoire"), parent) {
  setBackground(resources::picture(QStringLiteral("fond.bmp")));
  chain_ = new ui::FieldChain(this);
  build();
  annuler();
}

void ComptWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto button = [this](const char* name, const QString& caption) {
    return ui::namedButton(this, name, caption);
  };
  nouveau_ = button("nouveau", QStringLiteral("Nouveau"));
  annuler_ = button("annuler", QStringLiteral("Annuler"));
  add_ = button("add", QStringLiteral("add"));
  valider_ = button("valider", QStringLiteral("Valider"));
  fact_ = new QCheckBox(QStringLiteral("Demande Facture"), this);
  fact_->setObjectName(QStringLiteral("fact"));

  documents::DocumentSetup setup;
  setup.lines = saleLinePolicies(QStringLiteral("factbonc"),
                                 [] { return currentSellerDepot(ui::data()); });
  setup.lines.entryMode = false;
  setup.lines.price = documents::PriceSource::ProposedEditable;
  setup.lines.priceDigits = kMaxPriceDigits;
  setup.lines.discountUntested = true;
  setup.lines.texts.codeLabel = QStringLiteral("Réf ........");
  setup.lines.texts.barcodeLabel = QStringLiteral("Barre ........");
  setup.lines.texts.priceLabel = QStringLiteral("PU ........");
  setup.lines.texts.idleNameHeading = QStringLiteral("PIECE");
  setup.lines.texts.idleCodeHeading = QStringLiteral("Réf");
  setup.totalBox = QStringLiteral("mont_bon");
  setup.totalLabel = QStringLiteral("Total ........");
  setup.settlement = false;
  frame_ = new documents::DocumentFrame(
      std::move(setup), *chain_,
      [this](bool ready) {
        valider_->setEnabled(ready);
        fact_->setEnabled(ready);
      },
      this);

  auto* top = new QHBoxLayout;
  top->addWidget(nouveau_);
  top->addWidget(annuler_);
  top->addWidget(add_);
  top->addStretch();
  layout->addLayout(top);
  layout->addWidget(frame_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(fact_);
  bottom->addStretch();
  bottom->addWidget(valider_);
  layout->addLayout(bottom);

  onClick(nouveau_, [this] { nouveau(); });
  onClick(annuler_, [this] { annuler(); });
  onClick(add_, [this] { toBarcode(); });
  onClick(valider_, [this] { valider(); });
}

void ComptWindow::start() { nouveau_->setFocus(); }

void ComptWindow::nouveau() {
  annuler();
  frame_->open();
}

void ComptWindow::annuler() {
  chain_->quietly([this] {
    frame_->reset();
    fact_->setChecked(false);
  });
}

// The scanner's way back in: the barcode box, its last scan selected so the next replaces it.
void ComptWindow::toBarcode() {
  auto* barcode = frame_->lineEntry()->findChild<QLineEdit*>(QStringLiteral("bar_pce"));
  if (!barcode || !barcode->isEnabled()) return;
  barcode->setFocus();
  barcode->selectAll();
}

void ComptWindow::valider() {
  VoucherEntry e;
  e.kind = VoucherKind::Counter;
  e.invoiceAsked = fact_->isChecked();
  const auto rows = frame_->lines().rows();
  e.lines = voucherLines(rows);
  const VoucherOutcome outcome = storeVoucher(ui::data(), e);
  if (outcome.refusal) {
    showRefusal(*outcome.refusal);
    return;
  }
  printVoucher(ui::data(), VoucherPrint{outcome.header, printedLines(rows), {}, {}, {}}, this);
  annuler();
}

}  // namespace sales
