#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "shell/user_accounts.h"
#include "store/database.h"
#include "store/refusal.h"

// Storing the user accounts: a new account, a password change, a seller's depot. Each
// refusal has the title "Attention" and nothing is then written.
namespace shell {

// One account as typed in "Création_utilisateur".
struct NewAccount {
  QString role;
  QString login;  // kept as typed, its case included
  QString password;
  QString confirmation;
  QString depot;  // the seller's depot name; not used for the other roles
};

// Appends the account to `usr` with the hashed form of its password, after checking the
// whole entry again: a role of the list, a login, the password's length and confirmation,
// and, for a "VENDEUR", a depot that `dpt` still holds (looked up by name; its `id_dpt` is
// stored, 0 for the other roles). An account whose role and login exist already is added
// again. Runs in one Database::write; throws StoreError when a table cannot be written.
store::Verdict createAccount(store::Database& db, const NewAccount& entry);

// A password change as typed in "Changement mot de passe".
struct PasswordChange {
  QString role;
  QString login;
  QString oldPassword;
  QString newPassword;
  QString confirmation;
};

// Index of the first row, in table order, of the role and login (shell::isAccountOf) whose
// stored password the typed old one opens (store::passwordMatches).
std::optional<qint64> accountToChange(const store::Table<store::usr>& accounts, QStringView role,
                                      QStringView login, QStringView oldPassword);

// Gives the first matching account (accountToChange, on `usr` as it is now) the hashed form
// of the new password; no other row changes. Refused, with nothing written, when the new
// password is too short, its confirmation differs or no account matches ("Informations
// érronées"). Runs in one Database::write; throws StoreError when `usr` cannot be written.
store::Verdict changePassword(store::Database& db, const PasswordChange& entry);

// A seller's new depot as chosen in "Changement Dépôt Vendeur".
struct DepotChange {
  QString role;
  QString login;
  QString depot;  // the depot's name
};

// The `login` of every row whose role, trimmed, is "VENDEUR": one per row, in ascending
// character order.
QStringList sellerLogins(const store::Table<store::usr>& accounts);
// `id_dpt` of the first row of the role and login (shell::isAccountOf); nothing when none.
std::optional<qint64> accountDepot(const store::Table<store::usr>& accounts, QStringView role,
                                   QStringView login);

// Gives every row of the role and login (shell::isAccountOf) the `id_dpt` of the depot named
// (the first of `dpt` as it is now with that name, trimmed). Refused, with nothing written,
// unless the role is "VENDEUR", a login is chosen, the depot exists and at least one row is
// the seller's. Runs in one Database::write; throws StoreError when `usr` cannot be written.
store::Verdict changeSellerDepot(store::Database& db, const DepotChange& entry);

}  // namespace shell
