#include "store/cash_book.h"

#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "store/byte_stream.h"
#include "store/code_key.h"
#include "store/codec.h"
#include "store/kept_rows.h"

#include "store/clock.h"
#include "store/filter.h"
#include "store/numbering.h"

namespace store {

namespace {

// Every account's money in and out, in whole cents, from one pass over the cash book kept
// between blocks (see Table::folded). A row in a form other than the stored one makes the
// figure give way to the sums.
struct Balances : detail::Storage::Derived {
  using Sums = std::pair<std::int64_t, std::int64_t>;  // in, out
  // The usual small account numbers in place, the others in the map: the fold of a large
  // cash book looks an account up at every row.
  static constexpr std::int64_t kInPlace = 256;
  std::vector<Sums> inPlace = std::vector<Sums>(kInPlace);
  std::vector<bool> used = std::vector<bool>(kInPlace);
  std::unordered_map<std::int64_t, Sums> others;
  bool regular = true;

  Sums& of(std::int64_t account) {
    if (account >= 0 && account < kInPlace) {
      used[static_cast<std::size_t>(account)] = true;
      return inPlace[static_cast<std::size_t>(account)];
    }
    return others[account];
  }
  std::optional<Sums> find(std::int64_t account) const {
    if (account >= 0 && account < kInPlace) {
      const auto i = static_cast<std::size_t>(account);
      return used[i] ? std::optional(inPlace[i]) : std::nullopt;
    }
    const auto it = others.find(account);
    return it == others.end() ? std::nullopt : std::optional(it->second);
  }
  template <class Visit>
  void forEach(Visit&& visit) const {
    for (std::size_t i = 0; i < inPlace.size(); ++i) {
      if (used[i]) visit(inPlace[i]);
    }
    for (const auto& [account, sums] : others) visit(sums);
  }

  bool save(QByteArray& out) const override {
    using detail::putU64;
    putU64(out, regular ? 1 : 0);
    auto put = [&](std::int64_t account, const Sums& sums) {
      putU64(out, static_cast<quint64>(account));
      putU64(out, static_cast<quint64>(sums.first));
      putU64(out, static_cast<quint64>(sums.second));
    };
    for (std::size_t i = 0; i < inPlace.size(); ++i) {
      if (used[i]) put(static_cast<std::int64_t>(i), inPlace[i]);
    }
    for (const auto& [account, sums] : others) put(account, sums);
    return true;
  }
  bool restore(const detail::KeptBytes& in, qint64) {
    if (!in.check(0, in.size)) return false;
    detail::ByteReader reader(in.view());
    regular = reader.number() != 0;
    while (reader.ok() && !reader.atEnd()) {
      const auto account = static_cast<std::int64_t>(reader.number());
      Sums& sums = of(account);
      sums.first = static_cast<std::int64_t>(reader.number());
      sums.second = static_cast<std::int64_t>(reader.number());
    }
    return reader.ok();
  }
};

// same() of a stored text field with an operand of plain ASCII.
bool storedIs(const char* bytes, int width, const QByteArray& text) {
  if (text.size() > width) return false;
  // The first byte tells "ENTREE" from "SORTIE" without a call.
  if (!text.isEmpty() && bytes[0] != text[0]) return false;
  if (std::memcmp(bytes, text.constData(), text.size()) != 0) return false;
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
        auto& [sumIn, sumOut] = b.of(id);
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
  const auto sums = balances.find(account);
  if (!sums) return Decimal(0);
  return Decimal::fromUnits(sums->first - sums->second, 2);
}

Decimal cashBookBalance(const Table<reg>& cashBook) {
  const Balances balances = keptBalances(cashBook);
  if (!balances.regular) {
    return cashBook.sum(&reg::mont, where(&reg::op, kMoneyIn)) -
           cashBook.sum(&reg::mont, where(&reg::op, kMoneyOut));
  }
  Decimal total;
  balances.forEach([&](const Balances::Sums& sums) {
    total += Decimal::fromUnits(sums.first - sums.second, 2);
  });
  return total;
}

std::optional<Refusal> checkFunds(const Table<reg>& cashBook, qint64 account, const Decimal& amount,
                                  FundsMessage message) {
  if (amount <= accountBalance(cashBook, account)) return std::nullopt;
  return Refusal{kFundsTitle, message == FundsMessage::Bank ? kNoFundsAtBank : kNoFundsOnAccount};
}

void forEachLabelled(const Table<reg>& cashBook, const QString& label,
                     const std::function<bool(const reg& row)>& visit) {
  // The map's key ignores case and leading blanks: each row found is held to the label itself.
  const auto key = codeKey(label);
  if (!key) return;
  forEachKept(cashBook, &reg::lib, RowKey::Code, {*key}, [&](qint64, const char* record) {
    const reg row = cashBook.decoded(record);
    return !same(row.lib, label) || visit(row);
  });
}

std::optional<reg> labelledRow(const Table<reg>& cashBook, const QString& label, const QString& op,
                               const Decimal& amount) {
  std::optional<reg> found;
  forEachLabelled(cashBook, label, [&](const reg& row) {
    if (!same(row.op, op) || row.mont != amount) return true;
    found = row;
    return false;
  });
  return found;
}

reg postToCashBook(Table<reg>& cashBook, const QString& op, const Decimal& amount, qint64 account,
                   const QString& label, Numbering numbering) {
  reg row;
  // Taken before the row is appended. If the table ends with numbers 7, 9, 8 and 9 is the highest,
  // Highest gives 10 and LastRow gives 9.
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
