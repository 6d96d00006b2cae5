#pragma once

#include <optional>

#include <QString>

#include "store/database.h"
#include "store/tables.h"

// What the shop did with one part: bought, sold, in stock.
namespace purchasing {

// The first part whose code equals the reference exactly: trailing blanks aside, case and
// leading blanks counting, no upper-casing. A blank reference finds nothing.
std::optional<store::pce> partByExactCode(store::Database& db, const QString& reference);

struct PartCounts {
  qint64 bought = 0;   // sum of `qte` of the purchase lines, cancelled purchases included
  qint64 sold = 0;     // sum of `qte` of the sale lines, cancelled sales included
  qint64 inStock = 0;  // sum of `qte` of the lots of every depot (unavailable stock apart)
};

// The three counts over the rows whose code, trimmed at both ends, equals the reference
// trimmed (case counting). Each table is scanned once on its stored codes; only the matching
// rows' quantities are read.
PartCounts partCounts(store::Database& db, const QString& reference);

}  // namespace purchasing
