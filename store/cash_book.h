#pragma once

#include <functional>
#include <optional>

#include "store/decimal.h"
#include "store/refusal.h"
#include "store/table.h"
#include "store/tables.h"
#include "store/words.h"

// Money on the accounts: every movement is one row of the cash book `reg`, and an account's
// balance is always computed afresh from it.
namespace store {

// Sum of the account's "ENTREE" amounts minus the sum of its "SORTIE" amounts, over the whole
// cash book (0 for an account without rows).
Decimal accountBalance(const Table<reg>& cashBook, qint64 account);
// The same over every account: the money of the whole cash book. Both come from the balances
// kept between blocks, folded once from the cash book.
Decimal cashBookBalance(const Table<reg>& cashBook);

// Which refusal text the funds check shows: most money-leaving windows name the account; the
// bank fee and the loan instalment name the bank.
enum class FundsMessage { Account, Bank };

inline const QString kFundsTitle = kWarningTitle;
inline const QString kNoFundsOnAccount =
    QStringLiteral("   Fonds indisponibles au compte choisi   ");
inline const QString kNoFundsAtBank = QStringLiteral("   Fonds indisponibles à la banque   ");

// Money leaving an account: refused when the amount is above the account's balance now (an
// amount equal to it passes). Money coming in is never checked.
std::optional<Refusal> checkFunds(const Table<reg>& cashBook, qint64 account, const Decimal& amount,
                                  FundsMessage message);

// How a writer numbers its cash-book row.
enum class Numbering {
  Highest,  // highest `num` of the table + 1
  LastRow,  // `num` of the last row + 1
};

// The cash-book rows labelled `label` (trailing blanks ignored, as same() compares), in table
// order, until visit returns false: a document's own rows (its advance, its settlements),
// reached through the kept map of the cash book by label, whatever the size of the book.
void forEachLabelled(const Table<reg>& cashBook, const QString& label,
                     const std::function<bool(const reg& row)>& visit);
// The first of them of operation `op` and amount `amount`: a document's advance row.
std::optional<reg> labelledRow(const Table<reg>& cashBook, const QString& label, const QString& op,
                               const Decimal& amount);

// Appends one cash-book row dated today and returns it. Run inside Database::write(...).
reg postToCashBook(Table<reg>& cashBook, const QString& op, const Decimal& amount, qint64 account,
                   const QString& label, Numbering numbering);

}  // namespace store
