/*
 * Role, password, depot and account-row rules for the account windows, each a stateless function
 * over the text or table it is handed.
 */
#include "shell/user_accounts.h"

#include "store/text.h"

namespace shell {

const QStringList& accountRoles() {
  static const QStringList roles{QStringLiteral("ADMINISTRATEUR"), QStringLiteral("COMPTABLE"),
                                 kSellerRole};
  return roles;
}

// Blanks inside the password count: "abc de" has 6 characters and passes, "  abcde  " trims to 5
// and fails.
bool passwordLongEnough(QStringView password) { return password.trimmed().size() >= 6; }

bool confirmationMatches(QStringView password, QStringView confirmation) {
  return password.trimmed() == confirmation.trimmed();
}

QStringList depotNames(const store::Table<store::dpt>& depots) {
  QStringList names;
  depots.forEach({}, [&](qint64, const store::dpt& row) {
    // Names stay untrimmed and duplicates stay listed; depotNamed() trims both sides and returns
    // the first match.
    names << row.lib_dpt;
    return true;
  });
  return names;
}

std::optional<store::dpt> depotNamed(const store::Table<store::dpt>& depots, QStringView name) {
  const QString wanted = name.trimmed().toString();
  return depots.locate(store::matching<store::dpt>(
      [&](const store::dpt& row) { return store::same(row.lib_dpt.trimmed(), wanted); }));
}

bool isAccountOf(const store::usr& row, QStringView role, QStringView login) {
  return store::same(row.user.trimmed(), role.trimmed()) &&
         store::sameIgnoringCase(row.login, login);
}

}  // namespace shell
