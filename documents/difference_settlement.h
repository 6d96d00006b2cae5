#pragma once

#include <QString>

#include "store/decimal.h"
#include "store/payment_posting.h"
#include "store/refusal.h"
#include "store/table.h"
#include "store/tables.h"

// The settlement of a change to a stored document (parts given back, parts added): the
// difference (new total − old total) is settled whole, either in cash equal to its absolute
// value on an account, or on the party's credit. The checks live here once: the storing
// functions run them all, the windows ask each one as its step is left.
namespace documents {

// The absolute value of the difference: what the cash must equal.
store::Decimal owedOf(const store::Decimal& difference);

// Whether the shop pays the difference out of the account: a purchase that grows (money out)
// or a sale that shrinks (money in).
bool shopPays(store::MoneyDirection document, const store::Decimal& difference);

// The cash amount: kBadAmount unless it is owedOf(difference).
store::Verdict cashAmountRefusal(const store::Decimal& difference, const store::Decimal& cash);

// The funds of the account `account` when the shop pays the cash: the cash book's refusal
// (store::checkFunds with the account's message); nothing when money comes in.
store::Verdict cashFundsRefusal(const store::Table<store::reg>& cashBook, qint64 account,
                                store::MoneyDirection document, const store::Decimal& difference,
                                const store::Decimal& cash);

// On credit: a document that shrinks is settled against the party's credit, which must cover
// it; `creditLeft` is the party's store::creditLeft. `noCredit` when it does not.
store::Verdict creditRefusal(const store::Decimal& difference, const store::Decimal& creditLeft,
                             const store::Refusal& noCredit);

}  // namespace documents
