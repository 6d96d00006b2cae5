/*
 * Works out the balance sheet by totalling stock, cash, bank, credits, cheques, fixed assets and
 * loans from their tables. All the reading happens inside one db.read call that fills a single
 * result, and the final balance is derived from the other totals at the end.
 */
#include "treasury/balance_sheet.h"

#include <algorithm>
#include <unordered_map>

#include "store/filter.h"
#include "store/tables.h"
#include "store/text.h"
#include "store/words.h"

namespace treasury {

namespace {

// What is still owed: credits minus payments. Credits of 500 with 200 paid give 300. It fits any
// ledger row that has op and mont.
template <class Row>
store::Decimal creditOf(const store::Table<Row>& ledger) {
  return ledger.sum(&Row::mont, store::where(&Row::op, store::kCredit)) -
         ledger.sum(&Row::mont, store::where(&Row::op, store::kPaid));
}

}  // namespace

BalanceSheet balanceSheet(store::Database& db) {
  return db.read([&] {
    BalanceSheet b;
    db.open<store::stk>().forEachOnly(
        {}, {store::memberOffset(&store::stk::qte), store::memberOffset(&store::stk::pu)},
        [&](qint64, const store::stk& lot) {
          b.rstk += store::Decimal(lot.qte) * lot.pu;
          return true;
        });
    // Rounded once on the total, so fractions from individual lots add up first.
    b.rstk = b.rstk.rounded(2);

    std::unordered_map<qint64, int> kinds;  // 1 cash, 2 bank
    db.open<store::cpt>().forEach({}, [&](qint64, const store::cpt& c) {
      if (store::same(c.vnt_cpt, store::kCashAccount)) kinds.try_emplace(c.id_cpt, 1);
      if (store::same(c.vnt_cpt, store::kBankAccount)) kinds.try_emplace(c.id_cpt, 2);
      return true;
    });
    db.open<store::reg>().forEachOnly(
        {}, {store::memberOffset(&store::reg::id_cpt), store::memberOffset(&store::reg::op),
             store::memberOffset(&store::reg::mont)},
        [&](qint64, const store::reg& r) {
          const auto kind = kinds.find(r.id_cpt);
          // Accounts that are neither cash nor bank are absent from the map, and their movements
          // are skipped.
          if (kind == kinds.end()) return true;
          // Starts at zero, so a movement that is neither in nor out changes nothing.
          store::Decimal amount;
          if (store::same(r.op, store::kMoneyIn)) amount = r.mont;
          if (store::same(r.op, store::kMoneyOut)) amount = -r.mont;
          (kind->second == 1 ? b.rreg : b.rreg1) += amount;
          return true;
        });

    b.rcrdcln = creditOf(db.open<store::crdcln>());
    b.rcrdfrn = creditOf(db.open<store::crdfrn>());
    // A null date selects the cheques whose dtok_chcln is empty; dated ones are left out.
    b.rchcln = db.open<store::chcln>().sum(&store::chcln::mont_chcln,
                                           store::where(&store::chcln::dtok_chcln, QDate()));
    b.rchfrn = db.open<store::chfrn>().sum(&store::chfrn::mont_chfrn,
                                           store::where(&store::chfrn::dtok_chfrn, QDate()));
    b.rimmo = db.open<store::immo>().sum(&store::immo::val);

    // Counts the detail rows of each loan, not their amounts.
    std::unordered_map<qint64, qint64> paid;
    db.open<store::detcrdbnq>().forEachOnly(
        {}, {store::memberOffset(&store::detcrdbnq::id_cpt)}, [&](qint64, const store::detcrdbnq& d) {
          ++paid[d.id_cpt];
          return true;
        });
    db.open<store::crdbnq>().forEach({}, [&](qint64, const store::crdbnq& loan) {
      // Also keeps the division below from dividing by zero.
      if (loan.per <= 0) return true;
      // A loan without detail rows counts as 0 paid, and more rows than periods gives 0 remaining,
      // never a negative number.
      const qint64 remaining = std::max<qint64>(0, loan.per - paid[loan.id_cpt]);
      // Multiplying first means rounding once: 1000 over 3 periods with 2 remaining gives 666.67,
      // while dividing first would give 666.66.
      b.rcrdbnq += (loan.mont * store::Decimal(remaining)).divided(store::Decimal(loan.per), 2);
      return true;
    });

    // What is held or receivable minus what is owed, so the result can be negative.
    b.rbal = (b.rstk + b.rreg + b.rcrdcln + b.rchcln + b.rimmo + b.rreg1) -
             (b.rcrdfrn + b.rchfrn + b.rcrdbnq);
    return b;
  });
}

}  // namespace treasury
