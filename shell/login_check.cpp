#include "shell/login_check.h"

#include <QElapsedTimer>
#include <QtDebug>

#include "store/error.h"
#include "store/password.h"
#include "store/text.h"

namespace shell {

namespace {

bool sameUpper(const QString& stored, QStringView typed) {
  return store::same(stored.toUpper(), typed.toString().toUpper());
}

// Hashes a clear password of the row found. The row is found again inside the write, as
// another running copy may have changed the table since it was read.
void hashClearPassword(store::Database& db, store::Table<store::usr>& accounts,
                       const FoundAccount& found, QStringView password) {
  // Hashed before the write begins, so the write does not last as long as the hashing.
  const QString hashed = store::hashPassword(password);
  db.write([&] {
    // The password is compared too: if another copy has already hashed or changed it, the row no
    // longer matches and keeps its new value.
    auto still = [&](const store::usr& r) {
      return store::same(r.user, found.row.user) && store::same(r.login, found.row.login) &&
             store::same(r.pwd, found.row.pwd);
    };
    std::optional<qint64> index;
    // The old index is tried first, as it is usually still right; the size test guards at()
    // against a table that has shrunk. If the row went from index 12 to 11, the search by content
    // finds it.
    if (found.index < accounts.size() && still(accounts.at(found.index))) {
      index = found.index;
    } else {
      index = accounts.locateIndex(store::matching<store::usr>(still));
    }
    if (!index) return;
    store::usr row = accounts.at(*index);
    row.pwd = hashed;
    accounts.replace(*index, row);
  });
}

}  // namespace

std::optional<FoundAccount> findAccount(const store::Table<store::usr>& accounts, QStringView role,
                                        QStringView login, QStringView password,
                                        std::chrono::milliseconds budget) {
  std::optional<FoundAccount> found;
  QElapsedTimer spent;
  spent.start();
  int compared = 0;
  accounts.forEach({}, [&](qint64 index, const store::usr& row) {
    // Role and login first: the hashed comparison is deliberately slow.
    if (!sameUpper(row.user, role) || !sameUpper(row.login, login)) return true;
    // The first row of the role and login is always compared, whatever the budget.
    if (compared++ > 0 && spent.elapsed() >= budget.count()) {
      qWarning(
          "Connexion refusée : la vérification des mots de passe a dépassé %lld ms "
          "(comptes de même rôle et identifiant trop nombreux ou trop coûteux).",
          static_cast<long long>(budget.count()));
      return false;
    }
    if (store::passwordMatches(password, row.pwd)) {
      found = FoundAccount{index, row};
      return false;
    }
    return true;
  });
  return found;
}

std::optional<store::usr> logIn(store::Database& db, store::Table<store::usr>& accounts,
                                QStringView role, QStringView login, QStringView password) {
  const std::optional<FoundAccount> found = findAccount(accounts, role, login, password);
  if (!found) return std::nullopt;
  if (!store::isHashedPassword(found->row.pwd)) {
    try {
      hashClearPassword(db, accounts, *found, password);
    } catch (const store::StoreError& e) {
      qWarning() << "Mot de passe laissé en clair :" << e.message();
    }
  }
  // This copy was read before the replacement, so its pwd is the value that was matched, not the
  // new hash.
  return found->row;
}

}  // namespace shell
