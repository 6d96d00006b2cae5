#pragma once

#include <utility>
#include <vector>

#include <QString>

#include "purchasing/purchase_rows.h"
#include "ui/grid_model.h"

class QComboBox;
class QLineEdit;
class QTableView;
class QWidget;

// The grids and lists of stored purchases and suppliers that the delivery-note, purchase-list and
// part-statistics windows show, each with its own headings and column order.
namespace purchasing {

enum class PurchaseColumn { Number, Total, Date, Supplier };

using PurchaseGrid = ui::GridModel<PurchaseRow>;

// A model with these columns, in this order, under these headings.
PurchaseGrid* purchaseGrid(const std::vector<std::pair<QString, PurchaseColumn>>& columns,
                           QObject* parent);

// A read-only grid choosing whole rows, named `name`, over the model.
QTableView* readOnlyGrid(QWidget* parent, const QString& name, QAbstractItemModel* model);

// Fills a list with the name of every `frn` row in table order (trailing blanks dropped),
// nothing chosen.
void fillSupplierNames(QComboBox* list);

// A read-only box for a number the window shows, out of the focus chain, named `name`.
QLineEdit* shownNumberBox(QWidget* parent, const char* name);

// An amount as the windows show it: the one French form, two decimals.
QString shownAmount(const store::Decimal& amount);

}  // namespace purchasing
