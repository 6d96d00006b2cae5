#pragma once

#include <QDate>
#include <QString>

#include "store/database.h"
#include "treasury/parties.h"
#include "treasury/postings.h"

// Cashing a client's cheque and the debit of a cheque given to a supplier.
namespace treasury {

struct ChequeSettlement {
  Party party = Party::Client;
  PendingCheque cheque;  // as the grid showed it
  QString account;       // clients: the account it is cashed into (any kind)
  QDate date;            // the day of cashing or debit, as typed
};

// Inside one Database::write: the cash-book row (last row + 1) of the cheque's amount, dated
// today (client "ENTREE" into the account chosen, supplier "SORTIE" from the cheque's own
// bank), labelled "Débit Chèque N°   : " + number + " De: " / " Pour: " + the party's name;
// that cheque row alone gets its date of cashing or debit; then the audit row ("débiter chèque
// client : " / "débiter chèque fournisseur : " + name). Refused: an empty or impossible date
// ("  Date non valide    "); a cheque no longer pending or changed since it was listed; a
// missing account or party; for a supplier, an amount above the bank's balance now.
store::Verdict storeChequeSettlement(store::Database& db, const ChequeSettlement& settlement);

}  // namespace treasury
