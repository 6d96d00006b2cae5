#pragma once

#include <optional>
#include <vector>

#include <QHash>
#include <QSet>

#include "store/decimal.h"
#include "store/table.h"
#include "store/tables.h"

// The rules on stock lots and document lines that every document applies alike. Part codes
// are compared trimmed and upper-cased throughout. The writing rules change `stk`, so run
// them inside Database::write(...).
namespace store {

// Net unit price of a line: gross − gross × discount / 100, rounded half away from zero to
// 2 decimals. The one rule by which a purchase enters a lot and a return, cancellation or
// transfer finds that lot again.
Decimal netUnitPrice(const Decimal& gross, const Decimal& discount);

// Value of a document line: quantity × (unit price − unit price × discount / 100), exact (up to
// 6 decimals); the caller rounds where it stores money.
Decimal lineValue(qint64 quantity, const Decimal& unitPrice, const Decimal& discount);

// Lot receipt: the first lot of this code, net price and depot gets the quantity and today's
// date (its prices stay); without one, a new lot is appended with `pv` the gross price given
// (0 when the caller has none).
void receiveIntoLot(Table<stk>& lots, const QString& code, const Decimal& netPrice, qint64 depot,
                    qint64 quantity, const Decimal& grossPrice = Decimal(0));

// One quantity entering a depot, for receiveIntoLots.
struct LotReceipt {
  QString code;
  Decimal netPrice;
  qint64 depot = 0;
  qint64 quantity = 0;
  Decimal grossPrice;
};

// The lot receipts of a whole document, in order, as if receiveIntoLot ran for each one, but
// reading the lots once.
void receiveIntoLots(Table<stk>& lots, const std::vector<LotReceipt>& receipts);

// Stock take-out of one document line: lowers the part's lots in the depot that hold more than
// zero, oldest date first (first in table order among equal dates), never below zero. Returns
// the quantity it could not take (0 when the depot held enough), so a caller can refuse.
qint64 takeOutStock(Table<stk>& lots, const QString& code, qint64 depot, qint64 quantity);

// What the lots of a part in a depot hold.
qint64 stockInDepot(const Table<stk>& lots, const QString& code, qint64 depot);

// Proposed sale price: the newest lot of the part over every depot (latest date, empty lots
// included, first in table order among equal dates) gives pu + 35 % of pv, computed as
// ((pv × 35) / 100) − (pv − pu) + pv and rounded to 2 decimals. Nothing when the part has no lot.
std::optional<Decimal> proposedSalePrice(const Table<stk>& lots, const QString& code);

// The same price from the part's first lot in table order, as the barcode label sheet shows it.
std::optional<Decimal> labelSheetPrice(const Table<stk>& lots, const QString& code);

// The proposed sale price of one lot: pu + 35 % of pv, as proposedSalePrice computes it.
Decimal salePriceOf(const stk& lot);

// What the lots of one part hold over every depot.
struct PartLots {
  qint64 stock = 0;           // sum of qte, lots at 0 or below included
  std::optional<stk> newest;  // latest date, empty lots included, first in table order among equals
  std::optional<stk> first;   // first in table order
};

// How a lot's code is matched to a part's: both trimmed, and upper-cased unless case counts.
enum class CodeMatch { IgnoringCase, CaseCounts };
QString partKey(QStringView code, CodeMatch match);

// The lots of many parts in one pass over `stk`, by partKey of their code. With `codes` (given
// as partKey forms), only those parts are kept; a part without lots has no entry.
QHash<QString, PartLots> lotsByPart(const Table<stk>& lots, CodeMatch match);
QHash<QString, PartLots> lotsByPart(const Table<stk>& lots, CodeMatch match,
                                    const QSet<QString>& codes);

}  // namespace store
