#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "reference/outcome.h"
#include "store/database.h"
#include "store/tables.h"

// The suppliers: their storing functions and the tests their window runs along its chain.
namespace reference {

// Whether a supplier bears the identifier (trailing blanks ignored, case counting).
bool supplierIdTaken(store::Database& db, const QString& id);

// Appends the supplier (identifier as typed, name upper-cased, the rest as typed). Refuses a
// blank identifier, one in use and the name "NOUVEAU".
Verdict storeSupplier(store::Database& db, const store::frn& supplier);

// Gives every row of the supplier `oldId` the edited values and, last, the identifier
// upper-cased, then carries it into `crdfrn`, `chfrn` and `acht`. Refuses before writing
// anything an identifier that another supplier bears once both are upper-cased.
Verdict changeSupplier(store::Database& db, const QString& oldId, const store::frn& edited);

// Refused while the supplier is owed credit or has a cheque not yet debited.
Verdict supplierDeletionTest(store::Database& db, const QString& id);
// Deletes the supplier's rows after that test; its purchases and ledger rows stay.
Verdict deleteSupplier(store::Database& db, const QString& id);

// What the window tests as each box is left.
Verdict supplierIdTest(store::Database& db, Mode mode, const QString& typed, const QString& loaded);
Verdict supplierNameTest(const QString& name);

}  // namespace reference
