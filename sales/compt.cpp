/*
 * Sets up the counter sale on top of VoucherWindow: no header to fill, so starting a voucher opens
 * the lines directly. The one field of its own is the invoice request box, which stays closed
 * until linesFinished() and is read by voucher(). The rest of the constructor adapts the line
 * entry and adds a button that brings the user back to the barcode.
 */
#include "sales/compt.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "resources/resources.h"
#include "sales/sale_window_parts.h"
#include "store/tables.h"
#include "ui/controls.h"

namespace sales {

ComptWindow::ComptWindow(QWidget* parent)
    : VoucherWindow(QStringLiteral("compt"), QStringLiteral("Comptoire"), parent) {
  setBackground(resources::picture(QStringLiteral("fond.bmp")));
  auto* layout = new QVBoxLayout(this);
  documents::LinePolicies p =
      sellerLinePolicies(QStringLiteral("factbonc"), documents::PriceSource::ProposedTyped);
  p.partEntry = documents::PartEntry::CodeAndBarcode;
  p.discountTested = false;
  p.keepBarcodeAfterAdd = true;
  p.texts.codeLabel = QStringLiteral("Réf ........");
  p.texts.barcodeLabel = QStringLiteral("Barre ........");
  p.texts.priceLabel = QStringLiteral("PU ........");
  p.texts.idleNameHeading = QStringLiteral("PIECE");
  p.texts.idleRefHeading = QStringLiteral("Réf");
  // The policies are moved into the frame here, so every setting of p has to be made above this
  // call.
  documents::LinesFrame* lines = makeLines(
      std::move(p), documents::TotalBox{"mont_bon", QStringLiteral("Total ........"), {}});
  invoiceAsked_ = new QCheckBox(QStringLiteral("Demande Facture"), this);
  invoiceAsked_->setObjectName(QStringLiteral("fact"));
  lines->totalRow()->addWidget(invoiceAsked_);
  layout->addWidget(lines);

  QHBoxLayout* buttons = makeButtons(QStringLiteral("Nouveau"));
  auto* add = ui::namedButton(this, "add", QStringLiteral("add"));
  // Index 1 places the button second in the row, and the tab order set next follows that position.
  buttons->insertWidget(1, add);
  setTabOrder(startButton(), add);
  layout->addLayout(buttons);
  // Back in the barcode box as by Tab, its kept barcode selected: the next scan replaces it.
  onClick(add, [this] {
    // The barcode box belongs to the line entry, so it is found by its object name; renaming it
    // there would break this lookup. While the box is disabled the click does nothing.
    if (auto* barcode = findChild<QWidget*>(QStringLiteral("bar_pce")); barcode->isEnabled())
      barcode->setFocus(Qt::TabFocusReason);
  });
  annuler();
}

// Unticks as well as disables, so that a request made for one voucher does not carry over to the
// next.
void ComptWindow::clearHeader() {
  invoiceAsked_->setChecked(false);
  invoiceAsked_->setEnabled(false);
}

void ComptWindow::startHeader() { openLines(); }

void ComptWindow::linesFinished() { invoiceAsked_->setEnabled(true); }

VoucherEntry ComptWindow::voucher() const {
  VoucherEntry e;
  e.kind = VoucherKind::Counter;
  e.invoiceAsked = invoiceAsked_->isChecked();
  return e;
}

}  // namespace sales
