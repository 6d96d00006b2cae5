#pragma once

#include <chrono>
#include <optional>

#include <QStringView>

#include "store/database.h"
#include "store/tables.h"

// The check of the login window, apart from the window.
namespace shell {

// The first account in table order whose role and login equal the typed ones once both sides
// are upper-cased (trailing blanks ignored, a leading blank counting) and whose stored
// password the typed one opens (store::passwordMatches: case and blanks at both ends ignored).
// Returns the row exactly as stored, with its index.
//
// Each hashed comparison is deliberately slow and several rows may share one role and login, so
// the search as a whole stops once `budget` is spent (the first such row is always compared):
// the typed password then counts as wrong and the log says why.
struct FoundAccount {
  qint64 index = -1;
  store::usr row;
};
constexpr std::chrono::milliseconds kLoginBudget{2000};
std::optional<FoundAccount> findAccount(const store::Table<store::usr>& accounts, QStringView role,
                                        QStringView login, QStringView password,
                                        std::chrono::milliseconds budget = kLoginBudget);

// findAccount, then, when the row found still keeps its password in clear, replaces that
// password by its hashed form (inside one write), so no password stays in clear once its
// owner has logged in. A failure of that replacement does not refuse the login.
std::optional<store::usr> logIn(store::Database& db, store::Table<store::usr>& accounts,
                                QStringView role, QStringView login, QStringView password);

}  // namespace shell
