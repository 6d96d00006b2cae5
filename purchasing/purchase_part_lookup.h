#pragma once

#include <optional>

#include <QString>

#include "documents/part_lookup.h"
#include "store/decimal.h"
#include "store/refusal.h"
#include "store/table.h"
#include "store/tables.h"

// What the purchase window looks up about parts: the last purchase price and a part added on
// the spot.
namespace purchasing {

// Whether the lines of cancelled purchases give a price hint: the purchase window skips them,
// the purchase order counts them.
enum class CancelledPurchases { Skip, Count };

// The gross unit price the part was last bought at from the supplier (the line of the
// supplier's highest-numbered purchase, cancelled ones as asked; its last such line); 0 when
// never.
store::Decimal lastPurchasePrice(const store::Table<store::acht>& purchases,
                                 const store::Table<store::detacht>& lines, const QString& code,
                                 const QString& supplierId,
                                 CancelledPurchases cancelled = CancelledPurchases::Skip);

// Appends a part typed on the spot: code, name, brand, series and model upper-cased, the fuel
// kind as chosen, no barcode, minimum 0 (the code also loses its outer blanks). Refused (nothing
// written, the refusal returned) when the code is blank or a part bears it now.
struct NewPart {
  QString code, name, brand, series, model, fuel;
};
store::Verdict addPartOnTheSpot(store::Database& db, const NewPart& part);

}  // namespace purchasing
