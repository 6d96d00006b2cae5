#include "invoicing/window_parts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/controls.h"
#include "ui/validators.h"

namespace invoicing {

QLineEdit* amountBox(QWidget* parent, const char* name) {
  QLineEdit* box = ui::textBox(parent, name);
  box->setValidator(ui::moneyValidator(box));
  box->setAlignment(Qt::AlignRight);
  return box;
}

store::Decimal amountIn(const QLineEdit* box) { return ui::numberOf(box->text()).value_or(store::Decimal()); }

void addAmountRow(QGridLayout* grid, int row, const QString& label, QLineEdit* box) {
  QWidget* parent = box->parentWidget();
  grid->addWidget(new QLabel(label, parent), row, 0);
  grid->addWidget(box, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("DHS"), parent), row, 2);
}

}  // namespace invoicing
