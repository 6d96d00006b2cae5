#pragma once

#include <optional>

#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/tables.h"

// What the part look-ups show of one part besides its own texts.
namespace purchasing {

struct PartDetails {
  qint64 stock = 0;      // every lot of every depot
  store::Decimal price;  // proposed sale price of the newest lot; 0 without lots
  QString photo;         // the first photo path of the part; empty without one
};

// The details of the part of this code, matched trimmed and ignoring case. Reads the lots
// once.
PartDetails partDetails(store::Database& db, const QString& code);

}  // namespace purchasing
