#include "reference/catatof.h"

namespace reference {

store::Decimal taxedPurchasePriceRule(const store::stk& priceLot) {
  return priceLot.pu + (priceLot.pu * store::Decimal(20)).divided(store::Decimal(100), 6);
}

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
