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
// them inside Database::write(...). A document reads only the lots of its codes, reached through
// the kept map of `stk` by code (store/kept_rows.h): "reading the lots once" below means those.
namespace store {

// Net unit price of a line: gross − gross × discount / 100, rounded half away from zero to
// 2 decimals. The one rule by which a purchase enters a lot and a return, cancellation or
// transfer finds that lot again.
Decimal netUnitPrice(const Decimal& gross, const Decimal& discount);

// Value of a document line: quantity × (unit price − unit price × discount / 100), exact (up to
// 6 decimals); the caller rounds where it stores money.
Decimal lineValue(qint64 quantity, const Decimal& unitPrice, const Decimal& discount);

// The identity of a lot, as every receipt and take-out compares it: the code trimmed and
// upper-cased, the net price by exact value (87.49 and 87.490 are one price, 87.4875 is
// another), the depot. Two lots with one identity are told apart by table order only.
QString lotIdentity(QStringView code, const Decimal& netPrice, qint64 depot);

// Lot receipt: the first lot of this code, net price (rounded to 2 decimals first) and depot
// gets the quantity and today's date (its prices stay); without one, a new lot is appended
// with `pv` the gross price given (0 when the caller has none).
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

// One quantity leaving a known lot, for takeOutOfLots and lotShortfall.
struct LotTakeOut {
  QString code;
  Decimal netPrice;  // compared with the lot's `pu` exactly as given, never rounded
  qint64 depot = 0;
  qint64 quantity = 0;
};

// Index (in `takeOuts`) of the first take-out whose lot is missing, or whose lot holds less
// than the sum of every take-out of that lot in the list; nothing when each lot covers what
// leaves it. A take-out's lot is the first lot of its identity (lotIdentity). Reads the lots
// once and writes nothing.
std::optional<std::size_t> lotShortfall(const Table<stk>& lots,
                                        const std::vector<LotTakeOut>& takeOuts);

// Takes each quantity out of the first lot of its identity; the lots' prices and dates stay.
// Refused, writing nothing, when lotShortfall finds a missing lot or one that holds too little:
// the index of that take-out. Reads the lots once.
std::optional<std::size_t> takeOutOfLots(Table<stk>& lots, const std::vector<LotTakeOut>& takeOuts);

// The take-outs, then the receipts of one document, as takeOutOfLots and receiveIntoLots would
// make them one after the other, reading the lots once: a transfer's source and destination, a
// return's parts given back and added. Refused as takeOutOfLots, writing nothing.
std::optional<std::size_t> moveLots(Table<stk>& lots, const std::vector<LotTakeOut>& takeOuts,
                                    const std::vector<LotReceipt>& receipts);

// The first lot of a part in a depot, in table order: the code trimmed on both sides (case
// counts), as the carry-forward matches it.
std::optional<stk> firstLotInDepot(const Table<stk>& lots, const QString& code, qint64 depot);

// The discount a lot stands for: 100 − (pu × 100) / pv, rounded half away from zero to 2
// decimals; 0 when the lot has no gross price.
Decimal lotDiscount(const stk& lot);

// Carry-forward of a part in a depot: the first lot of the part there (firstLotInDepot) takes
// `qte` the quantity (replacing, not adding), `date` today, `pv` the gross price and `pu`
// netUnitPrice(gross, discount); the part's other lots in that depot fall to 0 (prices and
// dates unchanged), so the depot then holds exactly the quantity. Without a lot there, one is
// appended with the part's code as given. Reads the lots once.
void carryForwardLot(Table<stk>& lots, const QString& code, qint64 depot, qint64 quantity,
                     const Decimal& grossPrice, const Decimal& discount);

// Stock take-out of one document line: lowers the part's lots in the depot that hold more than
// zero, oldest date first (first in table order among equal dates), never below zero. Returns
// the quantity it could not take (0 when the depot held enough), so a caller can refuse.
qint64 takeOutStock(Table<stk>& lots, const QString& code, qint64 depot, qint64 quantity);

// One document line leaving or entering a depot, for takeOutDocument and giveBackDocument.
struct StockMove {
  QString code;
  qint64 depot = 0;
  qint64 quantity = 0;
};

// The take-out of a whole document, in line order, as if takeOutStock ran for each line (each
// line taking from what the previous ones left), but reading the lots once. All or nothing:
// when the depot cannot cover every line, no lot changes and the index of the first line left
// short is returned.
std::optional<std::size_t> takeOutDocument(Table<stk>& lots, const std::vector<StockMove>& lines);

// Stock given back (a cancellation or a return): the quantity is added to the part's
// oldest-dated lot in the depot, whatever it holds (first in table order among equal dates).
// No lot is created or re-dated. False, with nothing changed, when the depot has no lot of the
// part.
bool giveBackStock(Table<stk>& lots, const QString& code, qint64 depot, qint64 quantity);

// The give-back of a whole document, in line order, as if giveBackStock ran for each line, but
// reading the lots once. All or nothing: when the depot has no lot of a line's part, no lot
// changes and the index of that line is returned.
std::optional<std::size_t> giveBackDocument(Table<stk>& lots, const std::vector<StockMove>& lines);

// A return: the give-back of one list, then the take-out of the other from what the give-back
// left, reading the lots once. All or nothing: nothing changes when a returned part has no lot
// in its depot (`noLot`, that line's index) or the depot cannot cover the take-out (`shortLine`).
struct ExchangeRefusal {
  std::optional<std::size_t> noLot;
  std::optional<std::size_t> shortLine;
};
std::optional<ExchangeRefusal> exchangeDocument(Table<stk>& lots,
                                                const std::vector<StockMove>& back,
                                                const std::vector<StockMove>& out);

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
