#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "reference/outcome.h"
#include "store/database.h"
#include "store/tables.h"

// The cash and bank accounts: their storing functions and the tests their window runs along its
// chain.
namespace reference {

// One above the highest account identifier ever used, in `cpt` and in the tables that carry
// one (store::Key::Account), so a deleted account's cash-book rows and balance never pass to
// a new account. 1 on empty tables.
qint64 nextAccountId(store::Database& db);

// Whether an account bears the name, compared trimmed and upper-cased.
bool accountNameTaken(store::Database& db, const QString& name);

// Appends the account under the next identifier (written into account.id_cpt), its name
// upper-cased, and the audit row "Ajout compte : " with the name as typed, trimmed; refuses a
// name in use ("Compte déja saisie", leaving the entry as it is).
Verdict storeAccount(store::Database& db, store::cpt& account);

// Gives every row of the account the edited name (upper-cased) and kind.
Verdict changeAccount(store::Database& db, qint64 id, const store::cpt& edited);

// Deletes the account, refused while its balance is above 0; its cash-book rows stay.
Verdict deleteAccount(store::Database& db, qint64 id);

// What the window tests as each box is left.
extern const QString kAccountTaken;

}  // namespace reference
