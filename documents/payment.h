#pragma once

#include <QString>

#include "store/payment_posting.h"

namespace documents {

// The payment refusals, title "Avertissement".
inline const QString kBadAmount = QStringLiteral("    Montant non valide   ");
inline const QString kBadDate = QStringLiteral("  Date non valide    ");

// How a document's total is paid, as the payment boxes hold it.
using store::Payment;

}  // namespace documents
