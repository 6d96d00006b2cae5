/*
 * Creates accounts, changes passwords and assigns sellers their depot in the usr table. Each
 * changing function checks the entry first, then does its lookups and its change inside one write,
 * and returns either a refusal to show or nothing on success. An account is found by role and
 * login; a password change also needs the old password to match.
 */
#include "shell/account_store.h"

#include "store/password.h"
#include "store/text.h"

namespace shell {

store::Verdict createAccount(store::Database& db, const NewAccount& entry) {
  if (!accountRoles().contains(entry.role))
    return accountRefusal(QStringLiteral("Choisissez le rôle du compte."));
  if (entry.login.trimmed().isEmpty())
    return accountRefusal(QStringLiteral("Tapez le nom de l'utilisateur."));
  if (!passwordLongEnough(entry.password)) return accountRefusal(kTooShort);
  if (!confirmationMatches(entry.password, entry.confirmation))
    return accountRefusal(kConfirmationDiffers);
  const bool seller = store::same(entry.role, kSellerRole);
  // Only a seller needs a depot. For another role the entry's depot is ignored and id_dpt keeps
  // its default.
  if (seller && entry.depot.trimmed().isEmpty()) {
    return accountRefusal(QStringLiteral("Choisissez le dépôt de vente du vendeur."));
  }
  return db.write([&]() -> store::Verdict {
    store::usr row;
    row.user = entry.role;
    row.login = entry.login;
    if (seller) {
      // Looked up inside the write, because the depot may have disappeared since the user chose
      // it.
      const auto depot = depotNamed(db.open<store::dpt>(), entry.depot);
      if (!depot) {
        return accountRefusal(
            QStringLiteral("Le dépôt « %1 » n'existe plus : choisissez-en un autre.")
                .arg(entry.depot.trimmed()));
      }
      row.id_dpt = depot->id_dpt;
    }
    row.pwd = store::hashPassword(entry.password);
    db.open<store::usr>().append(row);
    return std::nullopt;
  });
}

// Returns the index of the first row where role, login and old password all match. A row with the
// right role and login but another password does not end the search, so accounts sharing both are
// told apart by password.
std::optional<qint64> accountToChange(const store::Table<store::usr>& accounts, QStringView role,
                                      QStringView login, QStringView oldPassword) {
  std::optional<qint64> found;
  accounts.forEach({}, [&](qint64 index, const store::usr& row) {
    // Role and login first: the hashed comparison is deliberately slow.
    if (isAccountOf(row, role, login) && store::passwordMatches(oldPassword, row.pwd)) {
      found = index;
      return false;
    }
    return true;
  });
  return found;
}

store::Verdict changePassword(store::Database& db, const PasswordChange& entry) {
  if (!passwordLongEnough(entry.newPassword)) return accountRefusal(kTooShort);
  if (!confirmationMatches(entry.newPassword, entry.confirmation))
    return accountRefusal(kConfirmationDiffers);
  return db.write([&]() -> store::Verdict {
    auto accounts = db.open<store::usr>();
    // The index is found and used within the same write, so it still points to the same row when
    // replace() runs. The row is copied and only its password changes.
    const auto index = accountToChange(accounts, entry.role, entry.login, entry.oldPassword);
    if (!index) return accountRefusal(kWrongAccount);
    store::usr row = accounts.at(*index);
    row.pwd = store::hashPassword(entry.newPassword);
    accounts.replace(*index, row);
    return std::nullopt;
  });
}

QStringList sellerLogins(const store::Table<store::usr>& accounts) {
  QStringList logins;
  accounts.forEach({}, [&](qint64, const store::usr& row) {
    if (store::same(row.user.trimmed(), kSellerRole)) logins << row.login;
    return true;
  });
  // QString's plain ordering compares character codes, so "Zoe" comes before "ali". Logins are
  // returned as stored, duplicates included.
  std::sort(logins.begin(), logins.end());
  return logins;
}

// An empty result means no such account, which differs from an account whose stored depot is 0.
std::optional<qint64> accountDepot(const store::Table<store::usr>& accounts, QStringView role,
                                   QStringView login) {
  const auto row = accounts.locate(store::matching<store::usr>(
      [&](const store::usr& r) { return isAccountOf(r, role, login); }));
  if (!row) return std::nullopt;
  return row->id_dpt;
}

store::Verdict changeSellerDepot(store::Database& db, const DepotChange& entry) {
  if (!store::same(entry.role, kSellerRole)) {
    return accountRefusal(QStringLiteral("Seul un compte VENDEUR a un dépôt de vente."));
  }
  if (entry.login.trimmed().isEmpty())
    return accountRefusal(QStringLiteral("Choisissez le vendeur."));
  if (entry.depot.trimmed().isEmpty())
    return accountRefusal(QStringLiteral("Choisissez le dépôt de vente."));
  return db.write([&]() -> store::Verdict {
    const auto depot = depotNamed(db.open<store::dpt>(), entry.depot);
    if (!depot) {
      return accountRefusal(
          QStringLiteral("Le dépôt « %1 » n'existe plus : choisissez-en un autre.")
              .arg(entry.depot.trimmed()));
    }
    auto accounts = db.open<store::usr>();
    // Unlike changePassword(), this updates every account with that role and login, since no
    // password singles one out.
    const qint64 changed =
        accounts.replaceWhere(store::matching<store::usr>([&](const store::usr& r) {
                                return isAccountOf(r, entry.role, entry.login);
                              }),
                              [&](store::usr& r) { r.id_dpt = depot->id_dpt; });
    // A count of 0 means no row matched, so the refusal can truthfully say that nothing was
    // changed.
    if (changed == 0) {
      return accountRefusal(QStringLiteral("Aucun compte VENDEUR « %1 » : rien n'a été changé.")
                                .arg(entry.login.trimmed()));
    }
    return std::nullopt;
  });
}

}  // namespace shell
