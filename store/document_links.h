#pragma once

#include <QString>

#include "store/text.h"

// The texts that tie a document's money rows to it: a fixed prefix followed directly by the
// document number written as its whole digits. Cancellations and returns find the advance and
// the cheque again by these texts, so they must never change.
namespace store {

// `lib` of the cash-book row of the cash advance (purchases and sales alike).
inline const QString kAdvanceLink = QStringLiteral("Avance sur la facture N°: ");
// `obs` of the cheque row.
inline const QString kChequeLink = QStringLiteral("Chèque sur la facture N°: ");
// `obs` of the credit row of what is left to pay.
inline const QString kRestLink = QStringLiteral("Reste sur la facture N°: ");

inline QString advanceLink(qint64 number) { return kAdvanceLink + wholeNumberText(number); }
inline QString chequeLink(qint64 number) { return kChequeLink + wholeNumberText(number); }
inline QString restLink(qint64 number) { return kRestLink + wholeNumberText(number); }

}  // namespace store
