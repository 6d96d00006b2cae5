/*
 * Computes the nine figures of the balance sheet and their net total inside one db.read call.
 * Small helpers sum the ledgers, cheques and lots, most working on stored records without decoding
 * whole rows. Accounts are sorted into cash and bank before their balances are added, and
 * instalments are counted before the loans that need the counts. The net total comes last, since
 * it is built from the other nine.
 */
#include "treasury/balance_sheet.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "store/cash_book.h"
#include "store/filter.h"
#include "store/stored_field.h"
#include "store/tables.h"
#include "store/text.h"
#include "store/words.h"

namespace treasury {

namespace {

// "CREDIT" minus "PAYEE" over the whole ledger.
template <class Row>
store::Decimal creditOf(const store::Table<Row>& ledger) {
  return store::signedSum(ledger, &Row::op, store::kCredit, store::kPaid, &Row::mont);
}

// The sum of the cheques still pending (their cashing or debit date empty).
template <class Row>
store::Decimal pendingOf(const store::Table<Row>& cheques, QDate Row::*done,
                         store::Decimal Row::*amount) {
  const store::StoredField doneOn(cheques, done);
  const store::StoredField mont(cheques, amount);
  store::StoredSum sum;
  cheques.forEachStored([&](qint64, const char* record) {
    // Day 0 is how an empty date reads, so a cheque with a settlement date adds nothing.
    if (doneOn.day(record) == 0) mont.addTo(sum, record);
    return true;
  });
  return sum.total();
}

// Σ qte × pu over every lot, in whole units while both are in the stored form.
store::Decimal stockValue(const store::Table<store::stk>& lots) {
  const store::StoredField qte(lots, &store::stk::qte);
  const store::StoredField pu(lots, &store::stk::pu);
  // The sum takes the scale of pu, since qte is a whole number: 3 × 12.50 at two decimals is 3 ×
  // 1250 = 3750 units, read back as 37.50.
  store::StoredSum sum(pu.field().decimals);
  lots.forEachStored([&](qint64, const char* record) {
    std::int64_t quantity = 0;
    std::int64_t price = 0;
    std::int64_t value = 0;
    // When a field has no unit form or the product overflows 64 bits, this lot alone goes through
    // Decimal; both paths feed the same sum.
    if (qte.units(record, quantity) && pu.units(record, price) &&
        !__builtin_mul_overflow(quantity, price, &value)) {
      sum.addUnits(value);
    } else {
      sum.add(store::Decimal(qte.whole(record)) * pu.value(record));
    }
    return true;
  });
  return sum.total();
}

}  // namespace

BalanceSheet balanceSheet(store::Database& db) {
  return db.read([&] {
    BalanceSheet b;
    // The total is rounded once, not each lot, so fractions of a cent are not lost lot by lot.
    b.rstk = stockValue(db.open<store::stk>()).rounded(2);

    // Each cash or bank account's balance, from the cash book's one pass.
    std::unordered_map<qint64, bool> bankOf;
    // False marks a cash account, true a bank account. Other kinds stay out of the map, and a
    // repeated id keeps its first kind.
    db.open<store::cpt>().forEach({}, [&](qint64, const store::cpt& c) {
      if (store::same(c.vnt_cpt, store::kCashAccount)) bankOf.try_emplace(c.id_cpt, false);
      if (store::same(c.vnt_cpt, store::kBankAccount)) bankOf.try_emplace(c.id_cpt, true);
      return true;
    });
    const auto cashBook = db.open<store::reg>();
    for (const auto& [account, bank] : bankOf) {
      (bank ? b.rreg1 : b.rreg) += store::accountBalance(cashBook, account);
    }

    b.rcrdcln = creditOf(db.open<store::crdcln>());
    b.rcrdfrn = creditOf(db.open<store::crdfrn>());
    b.rchcln =
        pendingOf(db.open<store::chcln>(), &store::chcln::dtok_chcln, &store::chcln::mont_chcln);
    b.rchfrn =
        pendingOf(db.open<store::chfrn>(), &store::chfrn::dtok_chfrn, &store::chfrn::mont_chfrn);
    b.rimmo = db.open<store::immo>().sum(&store::immo::val);

    // Instalments paid per loan, keyed by the loan's account id; it must be complete before the
    // loans are read.
    std::unordered_map<qint64, qint64> paid;
    const auto instalments = db.open<store::detcrdbnq>();
    const store::StoredField loanAccount(instalments, &store::detcrdbnq::id_cpt);
    instalments.forEachStored([&](qint64, const char* record) {
      ++paid[loanAccount.whole(record)];
      return true;
    });
    db.open<store::crdbnq>().forEach({}, [&](qint64, const store::crdbnq& loan) {
      // The count is the divisor below, so a loan with a count of 0 or less is left out.
      if (loan.per <= 0) return true;
      // A loan with no instalment gets a count of 0 from the map; one with more instalments than
      // its count owes 0, not a negative amount.
      const qint64 remaining = std::max<qint64>(0, loan.per - paid[loan.id_cpt]);
      // Multiplying before dividing rounds once: 1000 over 3 with 1 paid owes 1000 × 2 / 3 =
      // 666.67, where two rounded thirds would give 666.66.
      b.rcrdbnq += (loan.mont * store::Decimal(remaining)).divided(store::Decimal(loan.per), 2);
      return true;
    });

    // Owned figures first, then the three debts taken off together.
    b.rbal = (b.rstk + b.rreg + b.rcrdcln + b.rchcln + b.rimmo + b.rreg1) -
             (b.rcrdfrn + b.rchfrn + b.rcrdbnq);
    return b;
  });
}

}  // namespace treasury
