#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "reference/outcome.h"
#include "store/database.h"
#include "store/tables.h"

// The depots: their storing functions and the tests their window runs along its chain.
namespace reference {

// One above the highest depot identifier ever used, in `dpt` and in every table that carries
// one (store::Key::Depot), so a deleted depot's documents never pass to a new depot. 1 on
// empty tables.
qint64 nextDepotId(store::Database& db);

// Whether a depot bears the name, compared trimmed and upper-cased.
bool depotNameTaken(store::Database& db, const QString& name);

// Appends the depot under the next identifier (written into depot.id_dpt), its name
// upper-cased; refuses a name in use ("Dépôt déja saisie", leaving the entry as it is).
Verdict storeDepot(store::Database& db, store::dpt& depot);

// Gives every row of the depot the edited name (upper-cased), address, kind and sales flag.
Verdict changeDepot(store::Database& db, qint64 id, const store::dpt& edited);

// Deletes the depot and all its lots, refused while its lots hold more than 0 in all.
Verdict deleteDepot(store::Database& db, qint64 id);

// What the window tests as each box is left.
extern const QString kDepotTaken;

}  // namespace reference
