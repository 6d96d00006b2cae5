#pragma once

#include <QDate>
#include <QString>

#include "store/decimal.h"
#include "store/filter.h"
#include "store/table.h"
#include "store/words.h"

// Balances of the party ledgers (client and supplier credits, the representatives' pay) and
// the pending cheques, always computed afresh from their rows; none is ever stored.
namespace store {

// Sum of the party's `plus` amounts less the sum of its `minus` amounts (0 without rows).
// Identifiers are compared by same(): trailing blanks ignored, case counting.
template <class Row>
Decimal ledgerBalance(const Table<Row>& ledger, QString Row::*party, const QString& id,
                      const QString& plus, const QString& minus) {
  const auto mine = where(party, id);
  return ledger.sum(&Row::mont, mine && where(&Row::op, plus)) -
         ledger.sum(&Row::mont, mine && where(&Row::op, minus));
}

// What a client or supplier still owes or is owed on its credit ledger: its "CREDIT"
// amounts less its "PAYEE" amounts.
template <class Row>
Decimal creditLeft(const Table<Row>& ledger, QString Row::*party, const QString& id) {
  return ledgerBalance(ledger, party, id, kCredit, kPaid);
}

// Whether a cheque of the client or supplier has no date in `done` yet (not cashed, not
// debited), whatever its planned date.
template <class Row>
bool chequePending(const Table<Row>& cheques, QString Row::*party, QDate Row::*done,
                   const QString& id) {
  return cheques
      .locate(where(party, id) &&
              matching<Row>([done](const Row& c) { return (c.*done).isNull(); }))
      .has_value();
}

}  // namespace store
