/*
 * Gives the shared print window a function that, when called, reads the stock and converts it to
 * rows.
 */
#include "purchasing/stocktot.h"

#include "purchasing/stock_rows.h"
#include "ui/environment.h"

namespace purchasing {

StocktotWindow::StocktotWindow(QWidget* parent)
    : PrintWindow(
          QStringLiteral("stocktot"), QStringLiteral("Stock_Total"), QStringLiteral("stock"),
          [] { return stockRows(allDepotsStock(ui::data())); }, parent) {}

}  // namespace purchasing
