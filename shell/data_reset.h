#pragma once

#include <optional>

#include <QString>

#include "store/database.h"
#include "store/refusal.h"

namespace shell {

// Empties the tables of store::resetTables(), in that order: every row deleted and the table
// compacted. `usr` and the scratch tables are left alone.
//
// First every table of the list must exist and be had exclusively (no other running copy has
// it open); when one cannot, nothing is emptied and the message returned names that table
// and why (title "Avertissement"). Nothing returned: the tables are empty (and were closed again).
// Runs in one Database::write; throws StoreError when a table cannot be rewritten.
store::Verdict resetData(store::Database& db);

}  // namespace shell
