#pragma once

#include <QDate>
#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/ledgers.h"

// Small helpers the master-data rules share.
namespace reference {

template <class Row>
store::Table<Row> tableOf(store::Database& db, const char* name) {
  return db.open<Row>(QString::fromLatin1(name));
}

// Every row of the table whose key member bears `from` (trailing blanks ignored, case counting)
// gets `to`. Run inside Database::write(...).
template <class Row>
void carry(store::Database& db, const char* table, QString Row::*key, const QString& from,
           const QString& to) {
  tableOf<Row>(db, table).replaceWhere(store::where(key, from), [&](Row& r) { r.*key = to; });
}

// The ledger rules live with the store; the master-data rules name them here.
using store::chequePending;
using store::creditLeft;

}  // namespace reference
