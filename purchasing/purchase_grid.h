#pragma once

#include <utility>
#include <vector>

#include <QString>

#include "purchasing/purchase_rows.h"
#include "ui/grid_model.h"

class QTableView;
class QWidget;

// The grids of stored purchases that the delivery-note, purchase-list and part-statistics
// windows show, each with its own headings and column order.
namespace purchasing {

enum class PurchaseColumn { Number, Total, Date, Supplier };

using PurchaseGrid = ui::GridModel<PurchaseRow>;

// A model with these columns, in this order, under these headings.
PurchaseGrid* purchaseGrid(const std::vector<std::pair<QString, PurchaseColumn>>& columns,
                           QObject* parent);

// A read-only grid choosing whole rows, named `name`, over the model.
QTableView* readOnlyGrid(QWidget* parent, const QString& name, QAbstractItemModel* model);

// An amount as the windows show it: two decimals in the locale.
QString shownAmount(const store::Decimal& amount);

}  // namespace purchasing
