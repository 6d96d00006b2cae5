#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QStringView>

#include "store/refusal.h"
#include "store/table.h"
#include "store/tables.h"

// The rules the user-account windows share: the roles, the new password's length and
// confirmation, a seller's depot found by its name, and which rows an entry names.
namespace shell {

// The roles, in the order the role lists offer them.
const QStringList& accountRoles();
inline const QString kSellerRole = QStringLiteral("VENDEUR");

// Role, login and each password hold up to 20 characters.
inline constexpr int kAccountTextWidth = 20;

inline const QString kAccountMessageTitle = QStringLiteral("Attention");
// The refusals of the account rules.
inline store::Refusal accountRefusal(const QString& text) { return {kAccountMessageTitle, text}; }
inline const QString kTooShort = QStringLiteral("Minimum 6 caractères");
inline const QString kConfirmationDiffers = QStringLiteral("Conffirmation non valide ");
inline const QString kWrongAccount = QStringLiteral("Informations érronées");

// A new password is long enough with at least 6 characters once the blanks at both ends are
// removed.
bool passwordLongEnough(QStringView password);
// The confirmation equals the new password, both without their blanks at both ends, letter
// case counting.
bool confirmationMatches(QStringView password, QStringView confirmation);

// `lib_dpt` of every depot, in table order.
QStringList depotNames(const store::Table<store::dpt>& depots);
// The first depot whose name, trimmed, equals `name`, trimmed.
std::optional<store::dpt> depotNamed(const store::Table<store::dpt>& depots, QStringView name);

// Whether a row is the account of a role and login: its `user` trimmed equals the role (case
// counting), its `login` trimmed and upper-cased equals the login trimmed and upper-cased.
bool isAccountOf(const store::usr& row, QStringView role, QStringView login);

}  // namespace shell
