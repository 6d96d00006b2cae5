/*
 * Reads the cash book joined to its accounts, either for every account with opening balances and
 * movements, or for one account's rows. Both period readers first load the accounts into a map,
 * then walk the stored records, testing dates and ids on the raw bytes and decoding just the rows
 * they return. Bounds are judged by periodTest; the readers use them as given.
 */
#include "treasury/cash_book_views.h"

#include <unordered_map>

#include "store/cash_book.h"
#include "store/filter.h"
#include "store/stored_field.h"
#include "store/text.h"

namespace treasury {

namespace {

// Both flags stay false for an account of another kind: its rows can be listed but enter no sum.
struct Account {
  QString name;
  QString kind;
  bool cash = false;  // of the cash kind
  bool bank = false;  // of the bank kind
};

// Id 0 is left out, so a row carrying it is treated like one whose account is gone. If two
// accounts share an id, the first read wins.
std::unordered_map<qint64, Account> accountMap(store::Database& db) {
  std::unordered_map<qint64, Account> map;
  db.open<store::cpt>().forEach({}, [&](qint64, const store::cpt& c) {
    // Trimmed first because the kind is compared exactly below.
    const QString kind = c.vnt_cpt.trimmed();
    if (c.id_cpt != 0) {
      map.try_emplace(c.id_cpt, Account{c.lib_cpt.trimmed(), kind, kind == store::kCashAccount,
                                        kind == store::kBankAccount});
    }
    return true;
  });
  return map;
}

CashBookLine lineOf(const store::reg& r, const Account& a) {
  return {r.date, r.num, r.op.trimmed(), r.lib, r.mont, a.name, a.kind};
}

}  // namespace

store::Verdict periodTest(const QDate& from, const QDate& to) {
  // Equal bounds pass, giving a period of one day.
  if (!from.isValid() || !to.isValid() || to < from)
    return store::Refusal{store::kWarningTitle, kBadPeriod};
  return std::nullopt;
}

CashBookPeriod cashBookPeriod(store::Database& db, const QDate& from, const QDate& to) {
  return db.read([&] {
    const auto accounts = accountMap(db);
    const auto cashBook = db.open<store::reg>();
    const store::StoredField date(cashBook, &store::reg::date);
    const store::StoredField op(cashBook, &store::reg::op);
    const store::StoredField mont(cashBook, &store::reg::mont);
    const store::StoredField account(cashBook, &store::reg::id_cpt);
    const store::StoredText in(store::kMoneyIn);
    const store::StoredText out(store::kMoneyOut);
    const int first = store::StoredField::dayOf(from);
    const int last = store::StoredField::dayOf(to);
    // Opening balances are net, one sum per kind; the period's money in and out is kept in
    // separate sums, so each stays a plain total.
    store::StoredSum repn, repb, entn, sortn, entb, sortb;
    CashBookPeriod p;
    // One pass on the stored bytes; only the period's rows are decoded.
    cashBook.forEachStored([&](qint64, const char* record) {
      const int day = date.day(record);
      // An undated row belongs neither to the period nor to what precedes it, so it is dropped
      // along with the later ones. Earlier rows must go on, as they make the opening balances.
      if (day == 0 || day > last) return true;
      const auto found = accounts.find(account.whole(record));
      if (found == accounts.end()) return true;
      const bool cash = found->second.cash;
      const bool bank = found->second.bank;
      // Listed before the kind and operation are tested, so a row in the period shows even when it
      // counts in no sum.
      if (day >= first) p.rows.push_back(lineOf(cashBook.decoded(record), found->second));
      if (!cash && !bank) return true;
      const bool isIn = op.holds(record, in);
      // An operation that is neither money in nor money out changes no figure.
      if (!isIn && !op.holds(record, out)) return true;
      if (day < first) {
        // The last argument makes money out count negatively: 500 in and 120 out before the period
        // open it at 380. A row dated on the first day itself is a movement, not part of the
        // opening.
        mont.addTo(cash ? repn : repb, record, !isIn);
      } else {
        mont.addTo(cash ? (isIn ? entn : sortn) : (isIn ? entb : sortb), record);
      }
      return true;
    });
    p.repn = repn.total();
    p.repb = repb.total();
    p.entn = entn.total();
    p.sortn = sortn.total();
    p.entb = entb.total();
    p.sortb = sortb.total();
    return p;
  });
}

// 24 rows give "journal1", 25 give "journal".
QString journalLayout(qint64 rowCount) {
  return rowCount % 12 == 0 ? QStringLiteral("journal1") : QStringLiteral("journal");
}

// No account map is consulted, so rows left out of the period view still count and the two need
// not agree.
store::Decimal cashBookBalance(store::Database& db) {
  return store::cashBookBalance(db.open<store::reg>());
}

std::vector<CashBookLine> accountPeriod(store::Database& db, qint64 account, const QDate& from,
                                        const QDate& to) {
  return db.read([&] {
    std::vector<CashBookLine> lines;
    const auto accounts = accountMap(db);
    const auto found = accounts.find(account);
    // An unknown account, or 0, gives an empty list rather than an error.
    if (found == accounts.end()) return lines;
    const auto cashBook = db.open<store::reg>();
    const store::StoredField id(cashBook, &store::reg::id_cpt);
    const store::StoredField date(cashBook, &store::reg::date);
    const int first = store::StoredField::dayOf(from);
    const int last = store::StoredField::dayOf(to);
    cashBook.forEachStored([&](qint64, const char* record) {
      // The id is tested first, so other accounts' rows cost one field read and are never decoded.
      if (id.whole(record) != account) return true;
      const int day = date.day(record);
      // Day 0 is excluded by name, so an undated row stays out whatever the lower bound.
      if (day != 0 && day >= first && day <= last) {
        lines.push_back(lineOf(cashBook.decoded(record), found->second));
      }
      return true;
    });
    return lines;
  });
}

}  // namespace treasury
