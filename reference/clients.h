#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "reference/outcome.h"
#include "store/database.h"
#include "store/tables.h"

// The clients: their storing functions and the tests their window runs along its chain.
namespace reference {

// Whether a client bears the identifier (trailing blanks ignored, case counting).
bool clientIdTaken(store::Database& db, const QString& id);

// Appends the client (identifier as typed, name upper-cased) and the audit row
// "Ajout client :" with the name as typed, trimmed. Refuses a blank identifier and one in use.
Verdict storeClient(store::Database& db, const store::cln& client);

// Gives every row of the client `oldId` the edited name (upper-cased), address and, last, the
// identifier as typed, then carries that identifier into `crdcln`, `chcln`, `vnt` and `bon`.
// Refuses a blank identifier, and one that another client bears.
Verdict changeClient(store::Database& db, const QString& oldId, const store::cln& edited);

// Refused while the client owes credit or has a cheque not yet cashed.
Verdict clientDeletionTest(store::Database& db, const QString& id);
// Deletes the client's rows after that test; its ledger rows and sales stay.
Verdict deleteClient(store::Database& db, const QString& id);

// What the window tests as each box is left.
Verdict clientIdTest(store::Database& db, Mode mode, const QString& typed, const QString& loaded);

}  // namespace reference
