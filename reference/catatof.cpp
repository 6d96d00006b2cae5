/*
 * The window has no behaviour of its own: its constructor hands NameCatalogue a set of options,
 * among them the price rule, the fallback picture and a list emptied after printing.
 */
#include "reference/catatof.h"

namespace reference {

CatatofWindow::CatatofWindow(QWidget* parent)
    : NameCatalogue({.name = QStringLiteral("catatof"),
                     .caption = QStringLiteral("Catalogue"),
                     .buttonName = QStringLiteral("imprimer"),
                     .buttonCaption = QStringLiteral("IMPRIMER"),
                     .layout = QStringLiteral("Cata"),
                     .emptyMessage = QStringLiteral("Catalogue vide"),
                     .price = taxedPurchasePriceRule,
                     .withFallbackPicture = true,
                     .emptyListAfterPrint = true},
                    parent) {}

}  // namespace reference
