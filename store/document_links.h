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

// The texts a sale's later changes write.
// `lib` of the cash-book counter-rows and `obs` of the credit counter-row of a cancelled sale
// (two blanks after "de").
inline const QString kCancellationLink = QStringLiteral("Annulation de  la facture N°: ");
// `obs` of the cheque of a cancelled sale, in place of its cheque text (one blank after "de").
inline const QString kCancelledChequeLink = QStringLiteral("Annulation de la facture N°: ");
// `lib` of the cash rows and `obs` of the credit rows of a return on a document.
inline const QString kRegularisationLink = QStringLiteral("Régularisation de la facture N°: ");

inline QString cancellationLink(qint64 number) {
  return kCancellationLink + wholeNumberText(number);
}
inline QString cancelledChequeLink(qint64 number) {
  return kCancelledChequeLink + wholeNumberText(number);
}
inline QString regularisationLink(qint64 number) {
  return kRegularisationLink + wholeNumberText(number);
}

// `obs` of a representative's commission on a sale: the sale number, its total and the rate
// in percent, the last two rounded to whole units ("Commision" has one "s").
inline QString commissionLink(qint64 number, const Decimal& total, const Decimal& rate) {
  return QStringLiteral("Commision sur Facture N°: ") + wholeNumberText(number) +
         QStringLiteral("  d'un montant de : ") + wholeNumberText(total) +
         QStringLiteral("  avec taux de: ") + wholeNumberText(rate) + QStringLiteral("%");
}

}  // namespace store
