/*
 * Records expenses and bank fees, and reads expenses back by period. Both store functions run
 * their work inside storing(): they check amounts, accounts and balances first, and only then
 * append the expense row, post the money out and write the audit row. A cheque adds a pending row
 * of its own and no cash-book posting. expensesOf() reads the same table that expenseRow() fills.
 */
#include "treasury/expense_store.h"

#include "store/clock.h"
#include "store/filter.h"
#include "store/numbering.h"
#include "store/text.h"

namespace treasury {

namespace {

// The number is read from the table before the append, so it reflects the rows present at that
// moment. The date is that of the day of storing, never one given by the caller.
store::frs expenseRow(store::Database& db, const QString& text, const store::Decimal& amount) {
  auto expenses = db.open<store::frs>();
  store::frs row;
  row.num = store::lastRowNumber(expenses, &store::frs::num);
  row.date = store::today();
  row.lib_frs = text;
  row.mont = amount;
  expenses.append(row);
  return row;
}

// A total of 100 with 30 in cash needs a cheque of exactly 70: a cheque of 60 leaves a rest of 10
// and is refused. Without a cash part a smaller cheque, or none, passes, and only the full total
// appears in the expense row.
void checkParts(const Expense& e) {
  const store::Payment& p = e.payment;
  refuseIf(p.total <= 0 || p.advance < 0 || p.cheque < 0, kBadAmount);
  requireAmount(p.total, &store::frs::mont);
  requireAmount(p.advance, &store::reg::mont);
  requireAmount(p.cheque, &store::chfrn::mont_chfrn);
  refuseIf(p.advance > p.total || store::restOf(p) < 0, kBadAmount);
  // A cash part below the amount forces the cheque to the rest; equal to it, no cheque.
  refuseIf(p.advance > 0 && store::restOf(p) != 0, kBadAmount);
  // Checked only when there is a cheque. A debit date equal to today is refused.
  refuseIf(p.cheque > 0 && !(p.debitDate.isValid() && p.debitDate > store::today()), kBadDate);
}

}  // namespace

store::Verdict storeExpense(store::Database& db, const Expense& e) {
  return storing(db, [&] {
    checkParts(e);
    const auto accounts = db.open<store::cpt>();
    // Stays 0 when there is no cash part; the posting below tests the same condition, so the 0 is
    // never posted.
    qint64 cashAccount = 0;
    if (e.payment.advance > 0) {
      cashAccount = requireAccount(accounts, e.payment.cashAccount, store::kCashAccount).id_cpt;
      requireFunds(db.open<store::reg>(), cashAccount, e.payment.advance,
                   store::FundsMessage::Account);
    }
    qint64 bank = 0;
    if (e.payment.cheque > 0) {
      bank = requireAccount(accounts, e.payment.bankAccount, store::kBankAccount).id_cpt;
      // Both ids are compared trimmed. An empty id is ruled out before the search, since it would
      // otherwise match a supplier row whose own id is blank.
      const QString supplier = e.supplierId.trimmed();
      const bool known = !supplier.isEmpty() &&
                         db.open<store::frn>().locate(store::matching<store::frn>(
                             [&](const store::frn& f) { return f.id_frn.trimmed() == supplier; }));
      refuseIf(!known, kNoSupplier);
    }
    const QString text = e.text.trimmed();
    // The writes start here, after the checks on parts, accounts, funds and supplier.
    expenseRow(db, e.text, e.payment.total);
    if (e.payment.advance > 0) {
      post(db, store::kMoneyOut, e.payment.advance, cashAccount, QStringLiteral("Frais : ") + text,
           store::Numbering::LastRow);
    }
    audit(db, QStringLiteral("Frais : ") + text);
    if (e.payment.cheque > 0) {
      store::chfrn cheque;
      cheque.num_chfrn = e.payment.chequeNumber;
      cheque.date = store::today();
      cheque.mont_chfrn = e.payment.cheque;
      cheque.dtdb_chfrn = e.payment.debitDate;
      cheque.id_frn = e.supplierId;
      cheque.obs = QStringLiteral("Chèque contre Frais  ") + text;
      cheque.id_cpt = bank;
      db.open<store::chfrn>().append(cheque);
    }
  });
}

store::Verdict storeBankFee(store::Database& db, const BankFee& fee) {
  return storing(db, [&] {
    requireAmount(fee.amount, &store::frs::mont, kBadAmount);
    const store::cpt bank = requireAccount(db.open<store::cpt>(), fee.bank, store::kBankAccount);
    // Must precede post(), whose own money-out row would otherwise already count in the balance
    // being tested.
    requireFunds(db.open<store::reg>(), bank.id_cpt, fee.amount, store::FundsMessage::Bank);
    const QString text = QStringLiteral("Frais compte : ") + bank.lib_cpt.trimmed();
    expenseRow(db, text, fee.amount);
    post(db, store::kMoneyOut, fee.amount, bank.id_cpt, text, store::Numbering::LastRow);
    audit(db, text);
  });
}

// A period whose start is after its end matches no row, so the list is empty and the total keeps
// its initial value.
ExpensePeriod expensesOf(store::Database& db, const QDate& from, const QDate& to) {
  ExpensePeriod period;
  period.rows = db.open<store::frs>().select(
      store::where(&store::frs::date, store::Compare::GreaterOrEqual, from) &&
      store::where(&store::frs::date, store::Compare::LessOrEqual, to));
  for (const auto& row : period.rows) period.total += row.mont;
  return period;
}

}  // namespace treasury
