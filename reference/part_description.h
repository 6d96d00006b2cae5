#pragma once

#include <QString>

#include "store/tables.h"

namespace reference {

// "NAME  POUR : BRAND  SERIE :SERIES  MODEL : MODEL", each value trimmed: the description of a
// part just found, as the document and label windows show it.
inline QString partDescription(const store::pce& p) {
  return p.lib_pce.trimmed() + QStringLiteral("  POUR : ") + p.lib_mrq.trimmed() +
         QStringLiteral("  SERIE :") + p.lib_tpe.trimmed() + QStringLiteral("  MODEL : ") +
         p.lib_cat.trimmed();
}

}  // namespace reference
