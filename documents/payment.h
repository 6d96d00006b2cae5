#pragma once

#include <QDate>
#include <QString>

#include "store/decimal.h"

namespace documents {

// The payment refusals, title "Avertissement".
inline const QString kBadAmount = QStringLiteral("    Montant non valide   ");
inline const QString kBadDate = QStringLiteral("  Date non valide    ");

// How a document's total is paid, as the payment boxes hold it.
struct Payment {
  store::Decimal total;  // the document's total, which the payment splits
  store::Decimal advance;
  QString cashAccount;  // name; needed when the advance is above 0
  store::Decimal cheque;
  QString chequeNumber;  // as typed, may be empty
  QDate debitDate;
  QString bankAccount;  // name; for money out, needed when the cheque is above 0
};

}  // namespace documents
