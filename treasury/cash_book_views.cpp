/*
 * Joins cash-book rows to their accounts in memory. The two extracts start from accountMap(),
 * which reads the accounts table once, and turn each kept row into a CashBookLine through
 * lineOf(); cashBookBalance() needs no account and sums the table directly. The extracts do not
 * check their bounds, so a caller that takes dates from the user runs periodTest() first.
 */
#include "treasury/cash_book_views.h"

#include <unordered_map>

#include "store/filter.h"
#include "store/text.h"

namespace treasury {

namespace {

struct Account {
  QString name;
  QString kind;
};

// Maps account id to trimmed name and kind. Id 0 stays out, which is what drops the rows without
// an account from both extracts. Should two accounts share an id, try_emplace keeps the first one
// read.
std::unordered_map<qint64, Account> accountMap(store::Database& db) {
  std::unordered_map<qint64, Account> map;
  db.open<store::cpt>().forEach({}, [&](qint64, const store::cpt& c) {
    if (c.id_cpt != 0) map.try_emplace(c.id_cpt, Account{c.lib_cpt.trimmed(), c.vnt_cpt.trimmed()});
    return true;
  });
  return map;
}

CashBookLine lineOf(const store::reg& r, const Account& a) {
  return {r.date, r.num, r.op.trimmed(), r.lib, r.mont, a.name, a.kind};
}

}  // namespace

// An empty Verdict means the period is accepted. A period of a single day, with both bounds equal,
// passes.
store::Verdict periodTest(const QDate& from, const QDate& to) {
  if (!from.isValid() || !to.isValid() || to < from) return store::Refusal{store::kWarningTitle, kBadPeriod};
  return std::nullopt;
}

CashBookPeriod cashBookPeriod(store::Database& db, const QDate& from, const QDate& to) {
  const auto accounts = accountMap(db);
  const auto cashBook = db.open<store::reg>();
  CashBookPeriod p;
  // One pass decoding the four members the sums need; the period's rows are read whole after.
  std::vector<qint64> inPeriod;
  // Only the members listed here are decoded into r, so a sum that needs another member must add
  // its offset to the list.
  cashBook.forEachOnly(
      {},
      {store::memberOffset(&store::reg::date), store::memberOffset(&store::reg::op),
       store::memberOffset(&store::reg::mont), store::memberOffset(&store::reg::id_cpt)},
      [&](qint64 index, const store::reg& r) {
        const auto account = accounts.find(r.id_cpt);
        // An invalid QDate compares below every valid one; without this test an undated row would
        // count in the opening balance.
        if (account == accounts.end() || !r.date.isValid()) return true;
        const bool cash = account->second.kind == store::kCashAccount;
        const bool bank = account->second.kind == store::kBankAccount;
        const bool in = store::same(r.op, store::kMoneyIn);
        const bool out = store::same(r.op, store::kMoneyOut);
        // Rows before the period only feed the opening balances: an earlier 500 in and 200 out on
        // a cash account give repn = 300. An operation that is neither in nor out adds zero.
        if (r.date < from) {
          const store::Decimal signedAmount = in ? r.mont : out ? -r.mont : store::Decimal();
          if (cash) p.repn += signedAmount;
          if (bank) p.repb += signedAmount;
        } else if (r.date <= to) {
          // Kept whatever the account's kind or the operation, so a row can be listed without
          // counting in the four sums below.
          inPeriod.push_back(index);
          if (cash && in) p.entn += r.mont;
          if (cash && out) p.sortn += r.mont;
          if (bank && in) p.entb += r.mont;
          if (bank && out) p.sortb += r.mont;
        }
        return true;
      });
  p.rows.reserve(inPeriod.size());
  for (const qint64 index : inPeriod) {
    const store::reg r = cashBook.at(index);
    // at() finds the account because only rows that matched the map had their index kept.
    p.rows.push_back(lineOf(r, accounts.at(r.id_cpt)));
  }
  return p;
}

QString journalLayout(qint64 rowCount) {
  return rowCount % 12 == 0 ? QStringLiteral("journal1") : QStringLiteral("journal");
}

store::Decimal cashBookBalance(store::Database& db) {
  const auto cashBook = db.open<store::reg>();
  return cashBook.sum(&store::reg::mont, store::where(&store::reg::op, store::kMoneyIn)) -
         cashBook.sum(&store::reg::mont, store::where(&store::reg::op, store::kMoneyOut));
}

std::vector<CashBookLine> accountPeriod(store::Database& db, qint64 account, const QDate& from,
                                        const QDate& to) {
  std::vector<CashBookLine> lines;
  const auto accounts = accountMap(db);
  const auto found = accounts.find(account);
  // An unknown account, or 0, gives an empty list before the cash book is opened.
  if (found == accounts.end()) return lines;
  db.open<store::reg>()
      .forEach(store::where(&store::reg::id_cpt, account) &&
                   store::where(&store::reg::date, store::Compare::GreaterOrEqual, from) &&
                   store::where(&store::reg::date, store::Compare::LessOrEqual, to),
               [&](qint64, const store::reg& r) {
                 lines.push_back(lineOf(r, found->second));
                 return true;
               });
  return lines;
}

}  // namespace treasury
