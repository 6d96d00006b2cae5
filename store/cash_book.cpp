#include "store/cash_book.h"

#include "store/clock.h"
#include "store/filter.h"
#include "store/numbering.h"

namespace store {

Decimal accountBalance(const Table<reg>& cashBook, qint64 account) {
  const auto ofAccount = where(&reg::id_cpt, account);
  return cashBook.sum(&reg::mont, ofAccount && where(&reg::op, kMoneyIn)) -
         cashBook.sum(&reg::mont, ofAccount && where(&reg::op, kMoneyOut));
}

std::optional<Refusal> checkFunds(const Table<reg>& cashBook, qint64 account,
                                  const Decimal& amount, FundsMessage message) {
  if (amount <= accountBalance(cashBook, account)) return std::nullopt;
  return Refusal{kFundsTitle, message == FundsMessage::Bank ? kNoFundsAtBank : kNoFundsOnAccount};
}

reg postToCashBook(Table<reg>& cashBook, const QString& op, const Decimal& amount, qint64 account,
                   const QString& label, Numbering numbering) {
  reg row;
  row.num = numbering == Numbering::Highest ? nextNumber(cashBook, &reg::num)
                                            : lastRowNumber(cashBook, &reg::num);
  row.date = today();
  row.op = op;
  row.mont = amount;
  row.id_cpt = account;
  row.lib = label;
  cashBook.append(row);
  return row;
}

}  // namespace store
