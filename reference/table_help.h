#pragma once

#include <QDate>
#include <QString>

#include "store/database.h"
#include "store/decimal.h"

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

// What a client or supplier still owes or is owed on its credit ledger: the sum of its
// "CREDIT" amounts less the sum of its "PAYEE" amounts.
template <class Row>
store::Decimal creditLeft(const store::Table<Row>& ledger, QString Row::*party, const QString& id) {
  const auto mine = store::where(party, id);
  return ledger.sum(&Row::mont, mine && store::where(&Row::op, "CREDIT")) -
         ledger.sum(&Row::mont, mine && store::where(&Row::op, "PAYEE"));
}

// Whether a cheque of the client or supplier has no date in `done` yet (not cashed, not
// debited).
template <class Row>
bool chequePending(const store::Table<Row>& cheques, QString Row::*party, QDate Row::*done,
                   const QString& id) {
  return cheques
      .locate(store::where(party, id) &&
              store::matching<Row>([done](const Row& c) { return (c.*done).isNull(); }))
      .has_value();
}

}  // namespace reference
