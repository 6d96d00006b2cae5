#pragma once

#include <optional>

#include <QString>

#include "store/database.h"
#include "store/refusal.h"

// Cancelling a stored purchase: the one function that writes a cancellation.
namespace purchasing {

inline const QString kNoPurchaseToCancel =
    QStringLiteral("     Facture inexistante ou déja anuulée    ");
inline const QString kPartsMoved =
    QStringLiteral("Annulation impossible les pièces de cette facture sont mouvementées");
inline const QString kAdvanceNotFound =
    QStringLiteral("Annulation impossible : avance introuvable au registre");
inline const QString kChequeDebited =
    QStringLiteral("Annulation impossible : le chèque de cette facture est déjà débité");

// The prefix of the counter-rows in the cash book and the credit ledger (two blanks), and of
// the closed cheque's remark (one blank); each followed by the purchase number.
inline const QString kCancelLink = QStringLiteral("Annulation de  la facture N°: ");
inline const QString kCancelChequeLink = QStringLiteral("Annulation de la facture N°: ");
inline const QString kCancelAudit = QStringLiteral("Annulation facture d'achat : ");

// Why the purchase cannot be cancelled now, as loaded inside a block: its parts have moved
// (kPartsMoved), its advance row is not in the cash book, its cheque was debited already.
// Nothing when it can be.
store::Verdict cancellationRefusal(store::Database& db, qint64 number);

// Cancels the purchase, inside one Database::write, after checking again everything
// cancellationRefusal checks and that the purchase is still there and not cancelled:
// `ann` "OUI" and `date_ann` today on every row of that number; each line's quantity taken out
// of its lot; the advance back into its account as an "ENTREE" (account from the purchase's
// own advance row: "SORTIE", the advance's link text, the advance's amount); the purchase's own
// cheque closed (`dtok_chfrn` today, remark rewritten, no cash-book row); the rest written off
// as a "PAYEE" for the purchase's supplier; the audit row. Lines, fees, the advance field and
// the picture stay. Returns the refusal when nothing was written.
store::Verdict cancelPurchase(store::Database& db, qint64 number);

}  // namespace purchasing
