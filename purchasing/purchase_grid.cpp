/*
 * Turns a list of headings and column kinds into a table model, and sets up the views, lists and
 * boxes that show purchases. Each column is a small function that reads one value from a
 * PurchaseRow, so the model needs no knowledge of the window using it. Amounts go through
 * shownAmount, which keeps their form the same wherever it is called.
 */
#include "purchasing/purchase_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>

#include "store/text.h"
#include "ui/controls.h"
#include "ui/environment.h"

namespace purchasing {

PurchaseGrid* purchaseGrid(const std::vector<std::pair<QString, PurchaseColumn>>& columns,
                           QObject* parent) {
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  const auto left = Qt::AlignLeft | Qt::AlignVCenter;
  std::vector<PurchaseGrid::Column> defs;
  for (const auto& [heading, column] : columns) {
    // The switch has no default: a kind added to PurchaseColumn needs its own case here, or its
    // heading is silently dropped.
    switch (column) {
      case PurchaseColumn::Number:
        defs.push_back({heading, [](const PurchaseRow& r) { return QVariant(r.number); }, right});
        break;
      case PurchaseColumn::Total:
        defs.push_back(
            {heading, [](const PurchaseRow& r) { return QVariant(shownAmount(r.total)); }, right});
        break;
      case PurchaseColumn::Date:
        defs.push_back({heading,
                        [](const PurchaseRow& r) { return QVariant(store::dateText(r.date)); },
                        left});
        break;
      case PurchaseColumn::Supplier:
        defs.push_back({heading,
                        [](const PurchaseRow& r) { return QVariant(r.supplierName.trimmed()); },
                        left});
        break;
    }
  }
  // The model belongs to the parent, like any QObject created with one.
  return new PurchaseGrid(std::move(defs), parent);
}

QTableView* readOnlyGrid(QWidget* parent, const QString& name, QAbstractItemModel* model) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(name);
  // The view does not take ownership of the model, which has to be kept alive elsewhere.
  grid->setModel(model);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->verticalHeader()->hide();
  return grid;
}

void fillSupplierNames(QComboBox* list) {
  list->clear();
  ui::data().open<store::frn>().forEach({}, [&](qint64, const store::frn& f) {
    // Only trailing blanks go; leading ones stay part of the name, and suppliers sharing a name
    // appear once per row.
    list->addItem(store::trimmedRight(f.nom_frn).toString());
    return true;
  });
  // Undoes the automatic choice of the first item added.
  list->setCurrentIndex(-1);
}

QLineEdit* shownNumberBox(QWidget* parent, const char* name) {
  QLineEdit* box = ui::shownBox(parent, name);
  box->setAlignment(Qt::AlignRight);
  return box;
}

QString shownAmount(const store::Decimal& amount) { return store::numberText(amount, 2); }

}  // namespace purchasing
