#pragma once

#include <QString>

#include "store/database.h"

// Small helpers the master-data rules share.
namespace reference {

template <class Row>
store::Table<Row> tableOf(store::Database& db, const char* name) {
  return db.open<Row>(QString::fromLatin1(name));
}

// The highest value of a whole-number member over a table; 0 when it is empty.
template <class Row, class M>
qint64 highest(store::Database& db, const char* table, M Row::*member) {
  const auto top = tableOf<Row>(db, table).max(member);
  return top ? static_cast<qint64>(*top) : 0;
}

}  // namespace reference
