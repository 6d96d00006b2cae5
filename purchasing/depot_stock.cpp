/*
 * Prints the stock of the depot picked in a list. start() fills the list, depotChosen() keeps the
 * depot's id and name and enables "Aperçu", and preview() reads the rows and prints them with both
 * values. Database work runs inside ui::guarded().
 */
#include "purchasing/depot_stock.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "purchasing/stock_rows.h"
#include "resources/resources.h"
#include "store/lookups.h"
#include "ui/environment.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/window.h"

namespace purchasing {

StockWindow::StockWindow(QWidget* parent)
    : ui::Window(QStringLiteral("stock"), QStringLiteral("Stock_Par_Dépôt"), parent),
      depots_(new ui::ListBox(this)),
      apercu_(new QPushButton(QStringLiteral("Aperçu"), this)) {
  setBackground(resources::picture(QStringLiteral("fond.bmp")));
  depots_->setObjectName(QStringLiteral("lib_dpt"));
  depots_->setEditable(false);
  depots_->setMinimumWidth(240);
  apercu_->setObjectName(QStringLiteral("apercu"));
  apercu_->setEnabled(false);
  auto* layout = new QVBoxLayout(this);
  auto* line = new QHBoxLayout;
  line->addWidget(ui::boldLabel(QStringLiteral("Dépôt"), this));
  line->addWidget(depots_, 1);
  layout->addLayout(line);
  layout->addWidget(apercu_, 0, Qt::AlignCenter);
  onChoice(depots_, [this] { depotChosen(); });
  onClick(apercu_, [this] { preview(); });
}

void StockWindow::start() {
  QStringList names;
  ui::guarded(this,
              [&] { names = store::textsOf(ui::data().open<store::dpt>(), &store::dpt::lib_dpt); });
  depots_->addItems(names);
  // Starts with no depot selected, so the user has to pick one before "Aperçu" is enabled.
  depots_->setCurrentIndex(-1);
  depots_->setFocus();
}

void StockWindow::depotChosen() {
  const QString chosen = depots_->currentText();
  // The button is enabled last: if the lookup throws, the steps after it are skipped and the id
  // and name of the previous choice stay together.
  ui::guarded(this, [&] {
    rid_dpt_ = store::idByName(ui::data().open<store::dpt>(), &store::dpt::lib_dpt,
                               &store::dpt::id_dpt, chosen);
    rlib_dpt_ = chosen.trimmed();
    apercu_->setEnabled(true);
    apercu_->setFocus();
  });
}

void StockWindow::preview() {
  reports::Rows rows;
  // On failure nothing is printed and "Aperçu" stays enabled, so the same depot can be tried
  // again.
  if (!ui::guarded(this, [&] { rows = stockRows(depotStock(ui::data(), rid_dpt_)); })) {
    return;
  }
  reports::print(QStringLiteral("stockD"), rows,
                 {{QStringLiteral("rid_dpt"), QString::number(rid_dpt_)},
                  {QStringLiteral("rlib_dpt"), rlib_dpt_}},
                 this);
  // One choice serves for one print: a depot must be picked again to enable the button.
  apercu_->setEnabled(false);
  depots_->setFocus();
}

}  // namespace purchasing
