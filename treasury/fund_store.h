#pragma once

#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "treasury/postings.h"

// Money brought into an account, and money moved between two accounts.
// Every amount given is checked against the field it goes into before anything is written
// (treasury::requireAmount): more decimals than the field, or more whole digits than it
// holds, is refused, never rounded or failed as a store error.
namespace treasury {

inline const QString kFundEntryLabel = QStringLiteral("Entée Fonds : ");
inline const QString kFundEntryAudit = QStringLiteral("Entrée fonds :");

// The characters the remark may hold: what the cash-book label leaves after "Entée Fonds : ".
int fundRemarkWidth();

struct FundEntry {
  store::Decimal amount;
  QString account;  // name, any kind
  QString remark;   // may be blank
};

// Inside one Database::write: a cash-book "ENTREE" (last row + 1) of the amount on the
// account, labelled "Entée Fonds : " and the remark trimmed, then the audit row "Entrée
// fonds :". Refused: an amount of 0 or less, an account that does not exist (now), a remark
// longer than fundRemarkWidth() once trimmed.
store::Verdict storeFundEntry(store::Database& db, const FundEntry& entry);

struct Transfer {
  QString source;  // account names
  QString destination;
  store::Decimal amount;
};

// Inside one Database::write: the "SORTIE" on the source (last row + 1, labelled "Virsement
// vers le compte  " + destination + " du: " + today), the "ENTREE" on the destination (one
// above, "Virsement depuis le compte  " + source + " du: " + today), then the audit row
// "Viresement du : " + source + "Au : " + destination; names trimmed. Refused: an amount of 0
// or less, a missing account, the same account twice, an amount above the source's balance
// as the cash book stands now.
store::Verdict storeTransfer(store::Database& db, const Transfer& transfer);

}  // namespace treasury
