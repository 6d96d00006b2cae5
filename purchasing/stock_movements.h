#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/refusal.h"

// Storing the stock movements that carry no money: the depot transfer, the unavailable stock
// and the carry-forward. Each is one function that checks its whole entry against the tables as
// they are now and writes inside one Database::write, its audit row last.
namespace purchasing {

inline const QString kOtherDepot = QStringLiteral("Choisissez un autre dépôt");
inline const QString kNotInSourceDepot = QStringLiteral("Quantité indisponible au dépôt de sortie");

// Audit texts: the transfer's is followed by the destination depot's identifier.
inline const QString kTransferAudit = QStringLiteral("Alimentation dépôt : ");
inline const QString kUnavailableAudit = QStringLiteral("Indisponible :");
inline const QString kCarryForwardAudit = QStringLiteral("Modifier report stock");

// One line of a movement: a quantity of a part leaving one lot of the source depot.
struct MovementLine {
  QString code;             // as `pce` holds it
  store::Decimal lotPrice;  // the chosen lot's `pu`, exactly as the lot holds it
  qint64 quantity = 0;      // 0 to 9999
};

struct TransferEntry {
  QString sourceName;  // depots by name: the first of that name in table order
  QString destinationName;
  QString responsible;  // an employee's name, stored as chosen
  std::vector<MovementLine> lines;
};

struct UnavailableEntry {
  QString depotName;
  std::vector<MovementLine> lines;
};

struct CarryForwardEntry {
  QString code;  // as `pce` holds it
  QString depotName;
  qint64 quantity = 0;
  store::Decimal grossPrice;
  store::Decimal discount;  // percent, 0 to 100
};

struct MovementOutcome {
  store::Verdict refusal;  // set when nothing was written
  qint64 number = 0;       // the transfer number, when one was stored
};

// Stores a transfer: `alimdpt` (next `num`, today, the responsible, source, destination), one
// `detalimdpt` row per line, each line taken out of its source lot and received into the
// destination with no gross price, then the audit row. Refused, nothing written: no line, a
// line outside 0..9999, a depot or the responsible gone, source and destination one depot,
// or a lot missing or holding less than the list takes from it ("Quantité indisponible au
// dépôt de sortie").
MovementOutcome storeTransfer(store::Database& db, const TransferEntry& entry);

// Stores unavailable stock: each line taken out of its lot and added to the `indis` row of its
// code and the depot (appended when there is none), then the audit row. Refused as a transfer.
MovementOutcome storeUnavailable(store::Database& db, const UnavailableEntry& entry);

// Whether the discount of a carry-forward is accepted: 0 to 100 percent (100 gives a net price
// of 0). Wider than a stored line's (documents::lineDiscountInBounds): it is never stored.
bool carryForwardDiscountInBounds(const store::Decimal& discount);

// Carries a part's stock forward in a depot (store::carryForwardLot), then the audit row.
// Refused, nothing written: the part or the depot gone, a negative quantity or price, a
// discount outside 0..100 ("Remise non valide").
MovementOutcome storeCarryForward(store::Database& db, const CarryForwardEntry& entry);

}  // namespace purchasing
