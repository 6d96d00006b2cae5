/*
 * Small builders and a reader for the invoicing windows: an amount box read as a number, a
 * labelled amount row, and the row of closing buttons.
 */
#include "invoicing/window_parts.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/validators.h"
#include "ui/window.h"

namespace invoicing {

store::Decimal amountIn(const QLineEdit* box) {
  return ui::numberOf(box->text()).value_or(store::Decimal());
}

void addAmountRow(QGridLayout* grid, int row, const QString& label, QLineEdit* box) {
  // Both labels are created under the box's own parent, so the three widgets of the row belong to
  // one widget.
  QWidget* parent = box->parentWidget();
  grid->addWidget(new QLabel(label, parent), row, 0);
  grid->addWidget(box, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("DHS"), parent), row, 2);
}

InvoiceButtons addInvoiceButtons(QWidget* parent, QBoxLayout* layout, bool withAutre) {
  auto* row = new QHBoxLayout;
  // `autre` stays null when `withAutre` is false, so callers must test it; the other two are set
  // before the return.
  InvoiceButtons b;
  if (withAutre) {
    b.autre = ui::namedButton(parent, "autre", QStringLiteral("Autre Facture"));
    row->addWidget(b.autre);
    ui::Window::setClearing(b.autre);
  }
  b.valider = ui::namedButton(parent, "valider", QStringLiteral("Valider"));
  b.annuler = ui::namedButton(parent, "annuler", QStringLiteral("Annuler"));
  ui::Window::setClearing(b.annuler);
  row->addWidget(b.valider);
  row->addWidget(b.annuler);
  layout->addLayout(row);
  return b;
}

}  // namespace invoicing
