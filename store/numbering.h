#pragma once

#include "store/table.h"

namespace store {

// The two numbering rules. Both give 1 on an empty table; both are read when the row is
// stored, so call them inside Database::write(...) to keep the number unique between
// running copies.

// Highest value of the member over the whole table, plus 1.
template <class Row, class M>
qint64 nextNumber(const Table<Row>& table, M Row::*member) {
  const auto highest = table.max(member);
  if (!highest) return 1;
  return static_cast<qint64>(Decimal(*highest).toWhole()) + 1;
}

// The member's value in the table's last row (table order), plus 1.
template <class Row, class M>
qint64 lastRowNumber(const Table<Row>& table, M Row::*member) {
  const qint64 n = table.size();
  if (n == 0) return 1;
  return static_cast<qint64>(Decimal(table.at(n - 1).*member).toWhole()) + 1;
}

}  // namespace store
