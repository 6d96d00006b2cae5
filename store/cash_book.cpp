#include "store/cash_book.h"

#include <cstring>
#include <unordered_map>

#include "store/codec.h"

#include "store/clock.h"
#include "store/filter.h"
#include "store/numbering.h"

namespace store {

namespace {

// Every account's money in and out, in whole cents, from one pass over the cash book kept
// between blocks (see Table::folded). A row in a form other than the stored one makes the
// figure give way to the sums.
struct Balances : detail::Storage::Derived {
  std::unordered_map<std::int64_t, std::pair<std::int64_t, std::int64_t>> byAccount;
  bool regular = true;
};

// same() of a stored text field with an operand of plain ASCII.
bool storedIs(const char* bytes, int width, const QByteArray& text) {
  if (text.size() > width || std::memcmp(bytes, text.constData(), text.size()) != 0) return false;
  for (int i = static_cast<int>(text.size()); i < width; ++i) {
    if (bytes[i] != ' ' && bytes[i] != '\0') return false;
  }
  return true;
}

}  // namespace

namespace {

Balances keptBalances(const Table<reg>& cashBook) {
  const auto [opField, opAt] = cashBook.storedField(&reg::op);
  const auto [amountField, amountAt] = cashBook.storedField(&reg::mont);
  const auto [accountField, accountAt] = cashBook.storedField(&reg::id_cpt);
  const QByteArray in = kMoneyIn.toLatin1();
  const QByteArray out = kMoneyOut.toLatin1();
  constexpr std::int64_t kLimit = 1'000'000'000'000'000;
  // The highest row number comes in the same pass: the writer that checks a balance nearly
  // always numbers a cash-book row next.
  return cashBook.foldedWithHighest<Balances>(
      "balances", &reg::num, [&](Balances& b, const char* record) {
        if (!b.regular) return;
        const bool isIn = storedIs(record + opAt, opField.width, in);
        if (!isIn && !storedIs(record + opAt, opField.width, out)) return;
        std::int64_t id = 0;
        std::int64_t cents = 0;
        if (accountField.decimals != 0 || amountField.decimals != 2 ||
            !codec::storedUnits(record + accountAt, accountField.width, 0, id) ||
            !codec::storedUnits(record + amountAt, amountField.width, 2, cents)) {
          b.regular = false;
          return;
        }
        auto& [sumIn, sumOut] = b.byAccount[id];
        std::int64_t& sum = isIn ? sumIn : sumOut;
        sum += cents;
        if (sum > kLimit || sum < -kLimit) b.regular = false;
      });
}

}  // namespace

Decimal accountBalance(const Table<reg>& cashBook, qint64 account) {
  const Balances balances = keptBalances(cashBook);
  if (!balances.regular) {
    const auto ofAccount = where(&reg::id_cpt, account);
    return cashBook.sum(&reg::mont, ofAccount && where(&reg::op, kMoneyIn)) -
           cashBook.sum(&reg::mont, ofAccount && where(&reg::op, kMoneyOut));
  }
  const auto it = balances.byAccount.find(account);
  if (it == balances.byAccount.end()) return Decimal(0);
  return Decimal::fromUnits(it->second.first - it->second.second, 2);
}

Decimal cashBookBalance(const Table<reg>& cashBook) {
  const Balances balances = keptBalances(cashBook);
  if (!balances.regular) {
    return cashBook.sum(&reg::mont, where(&reg::op, kMoneyIn)) -
           cashBook.sum(&reg::mont, where(&reg::op, kMoneyOut));
  }
  Decimal total;
  for (const auto& [account, sums] : balances.byAccount) {
    total += Decimal::fromUnits(sums.first - sums.second, 2);
  }
  return total;
}

std::optional<Refusal> checkFunds(const Table<reg>& cashBook, qint64 account, const Decimal& amount,
                                  FundsMessage message) {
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
