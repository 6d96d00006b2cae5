/*
 * Configures the shared name catalogue through its settings alone: texts, layout name, price rule
 * and the disabling after a print are given here, while the behaviour stays in the base class.
 */
#include "purchasing/stockf.h"

namespace purchasing {

StockfWindow::StockfWindow(QWidget* parent)
    : NameCatalogue({.name = QStringLiteral("stockf"),
                     .caption = QStringLiteral("Stock_Par_Photo"),
                     .buttonName = QStringLiteral("apercu"),
                     .buttonCaption = QStringLiteral("Aperçu"),
                     .layout = QStringLiteral("FILTER"),
                     .emptyMessage = QStringLiteral("Rien à imprimer"),
                     .price = reference::purchasePriceRule,
                     .disableAfterPrint = true},
                    parent) {}

}  // namespace purchasing
