#pragma once

#include <QDate>
#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/words.h"

// Small helpers the master-data rules share.
namespace reference {

// What a client or supplier still owes or is owed on its credit ledger: the sum of its
// "CREDIT" amounts less the sum of its "PAYEE" amounts.
template <class Row>
store::Decimal creditLeft(const store::Table<Row>& ledger, QString Row::*party, const QString& id) {
  const auto mine = store::where(party, id);
  return ledger.sum(&Row::mont, mine && store::where(&Row::op, store::kCredit)) -
         ledger.sum(&Row::mont, mine && store::where(&Row::op, store::kPaid));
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
