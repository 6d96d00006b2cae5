#pragma once

#include <QDate>
#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/payment_posting.h"
#include "treasury/parties.h"
#include "treasury/postings.h"

// Payments of client and supplier credit, and the opening credits and cheques carried forward
// from before the system was used.
// Every amount given is checked against the field it goes into before anything is written
// (treasury::requireAmount): more decimals than the field, or more whole digits than it
// holds, is refused, never rounded or failed as a store error.
namespace treasury {

inline const QString kAboveCredit = QStringLiteral("Montant non valide");
inline const QString kOpeningTaken = QStringLiteral("Report déja entré");

struct CreditPayment {
  Party party = Party::Client;
  QString partyId;  // of the row chosen in the list
  // Its total is the whole amount paid now; its advance the cash part, on a "NUMERAIRE"
  // account; the cheque dated after today, for a supplier drawn on a "BANQUE" account.
  store::Payment payment;
  QString remark;  // the ledger row's `obs`
};

// Inside one Database::write, in this order: when the cash part is above 0 the cash-book row
// (last row + 1; client "ENTREE", supplier "SORTIE") "Payé crédit par  : " + the party's name
// trimmed; the ledger's "PAYEE" row of the whole amount (highest `num` + 1) with the remark;
// the audit row ("Crédit client : " / "Crédit fournisseur : " + name); when the cheque is
// above 0 the pending cheque, "Chèque contre crédit " (a supplier's drawn on the bank).
// Refused: an amount of 0 or less, above the outstanding credit now ("Montant non valide"); a
// negative part, cash + cheque other than the amount ("    Montant non valide   "); a missing
// cash account or, for a supplier, a cash part above its balance now; a cheque without a date
// after today or (supplier) without a bank account; a party that no longer exists or the
// supplier placeholder.
store::Verdict storeCreditPayment(store::Database& db, const CreditPayment& payment);

// Inside one Database::write: the "CREDIT" row (highest `num` + 1) with the remark "Report
// Crédit" (client) or "Report Crédit fournisseur  " (supplier), then the audit row "Report
// Crédit client : " / "Report Crédit fournisseur : " + name. Refused: an amount of 0 or less,
// a missing party, a party that has any ledger row ("Report déja entré", title "Information").
store::Verdict storeOpeningCredit(store::Database& db, Party party, const QString& partyId,
                                  const store::Decimal& amount);

struct OpeningCheque {
  Party party = Party::Client;
  QString partyId;
  store::Decimal amount;
  QString number;
  QDate debitDate;
  QString bank;  // suppliers only
};

// Inside one Database::write: the audit row ("Report Chèque client : " / "Report Chèque
// Fournisseur : " + name), then the pending cheque ("Report  " / "Report Chèque Fournisseur ").
// Refused: an amount of 0 or less, a date not after today, a missing party or (supplier) bank.
store::Verdict storeOpeningCheque(store::Database& db, const OpeningCheque& cheque);

}  // namespace treasury
