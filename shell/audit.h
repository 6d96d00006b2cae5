#pragma once

#include <QString>
#include <QStringView>

#include "store/decimal.h"
#include "store/tables.h"

namespace store {
class Database;
}

// The audit journal `esp`: one row per recorded operation, appended after the operation's own
// writes. Rows are never changed or removed (only the data reset empties the table).
namespace shell {

// Parts of an action text: a fixed prefix followed directly by the operation's values.
// A number (document number, year) is written as its whole digits: 7.00 gives "7".
QString auditNumber(const store::Decimal& number);
// A name or label loses its blanks at both ends.
QString auditName(QStringView name);

// The row for an action: the current user's role and login, now from the store clock (to
// the second), and the text as given.
store::esp auditRow(const QString& action);

// Appends the row for `action` to `esp`. Called inside the writer's own Database::write(...)
// it joins that block, so the row stays or goes with the operation's rows; called outside
// one it takes a block of its own. Throws StoreError when the text does not fit the field.
void appendAudit(store::Database& db, const QString& action);
// The common form: a prefix followed by a document number ("Bon de vente N° :" and 7).
void appendAudit(store::Database& db, const QString& prefix, const store::Decimal& number);

}  // namespace shell
