/*
 * Feeds a print window with the parts below their minimum, read when its row function is called.
 */
#include "purchasing/reserve.h"

#include "purchasing/stock_rows.h"
#include "ui/environment.h"

namespace purchasing {

ReserveWindow::ReserveWindow(QWidget* parent)
    : PrintWindow(
          QStringLiteral("reserve"), QStringLiteral("Réserve"), QStringLiteral("reserve"),
          [] { return reserveRows(partsBelowMinimum(ui::data())); }, parent) {}

}  // namespace purchasing
