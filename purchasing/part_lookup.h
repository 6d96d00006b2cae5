#pragma once

#include <optional>

#include <QString>

#include "store/decimal.h"
#include "store/refusal.h"
#include "store/table.h"
#include "store/tables.h"

// Finding the part of a document line, and what the line entry shows of it.
namespace purchasing {

// The first part whose code, trimmed and upper-cased, equals the typed text trimmed and
// upper-cased; nothing for a blank text.
std::optional<store::pce> partByCode(const store::Table<store::pce>& parts, const QString& typed);
// The first part whose barcode, trimmed, equals the typed text trimmed (case counts);
// nothing for a blank text.
std::optional<store::pce> partByBarcode(const store::Table<store::pce>& parts,
                                        const QString& typed);

// "NAME  POUR : BRAND  SERIE :SERIES  MODEL : MODEL", each value trimmed: the description of a
// part just found.
QString partDescription(const store::pce& part);
// "NAME  POUR  MODEL  BRAND  SERIES": the description of a line taken back from the grid.
QString lineDescription(const store::pce& part);

// The gross unit price the part was last bought at from the supplier (the line of the
// supplier's highest-numbered purchase not cancelled; its last such line); 0 when never.
store::Decimal lastPurchasePrice(const store::Table<store::acht>& purchases,
                                 const store::Table<store::detacht>& lines, const QString& code,
                                 const QString& supplierId);

// Appends a part typed on the spot: code, name, brand, series and model upper-cased, the fuel
// kind as chosen, no barcode, minimum 0 (the code also loses its outer blanks). Refused (nothing
// written, the refusal returned) when the code is blank or a part bears it now.
struct NewPart {
  QString code, name, brand, series, model, fuel;
};
store::Verdict addPartOnTheSpot(store::Database& db, const NewPart& part);

}  // namespace purchasing
