#pragma once

#include <QString>
#include <QStringView>

#include "store/tables.h"
#include "store/text.h"

namespace store {

// The purchase window's placeholder supplier: the `frn` row named "NOUVEAU" with a blank
// identifier, which stands for a supplier typed during the purchase. No supplier takes the name.
inline const QString kPlaceholderSupplier = QStringLiteral("NOUVEAU");

// Whether the identifier and name are the placeholder's: the name same() as "NOUVEAU"
// (trailing blanks ignored, case counting), the identifier blank.
inline bool isPlaceholderSupplier(QStringView id, QStringView name) {
  return same(name, kPlaceholderSupplier) && id.trimmed().isEmpty();
}
inline bool isPlaceholderSupplier(const frn& supplier) {
  return isPlaceholderSupplier(supplier.id_frn, supplier.nom_frn);
}

}  // namespace store
