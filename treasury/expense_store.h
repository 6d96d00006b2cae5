#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/payment_posting.h"
#include "store/tables.h"
#include "treasury/postings.h"

// Expenses paid by a cash part and a cheque, and the fees a bank charges on an account.
// Every amount given is checked against the field it goes into before anything is written
// (treasury::requireAmount): more decimals than the field, or more whole digits than it
// holds, is refused, never rounded or failed as a store error.
namespace treasury {

inline const QString kNoSupplier = QStringLiteral("Choisissez le fournisseur.");

struct Expense {
  QString text;  // as typed
  // Its total is the whole expense, its advance the cash part (account needed when above 0);
  // the cheque's debit date after today, its bank account needed when it is above 0.
  store::Payment payment;
  QString supplierId;  // `id_frn` of the supplier the cheque is made out to
};

// Inside one Database::write, in this order: the `frs` row (last row + 1) of the whole
// amount; when the cash part is above 0 the cash-book "SORTIE" (last row + 1) "Frais : " +
// text trimmed; the audit row "Frais : " + text trimmed; when the cheque is above 0 the
// pending `chfrn` row "Chèque contre Frais  " + text trimmed, drawn on the bank, made out to
// the supplier. Refused: an amount of 0 or less or a negative part; a cash part above the
// amount, or a cheque other than amount − cash part when the cash part is above 0, or cash +
// cheque above the amount ("    Montant non valide   "); a cash part above the cash account's
// balance now; a cheque without a debit date after today ("  Date non valide    "), without a
// bank account or without an existing supplier.
store::Verdict storeExpense(store::Database& db, const Expense& expense);

struct BankFee {
  store::Decimal amount;
  QString bank;  // name of a "BANQUE" account
};

// Inside one Database::write: the `frs` row, the cash-book "SORTIE" (both last row + 1) and
// the audit row, all with the text "Frais compte : " + the bank's name trimmed. Refused: an
// amount of 0 or less, a missing or non-bank account, a fee above the bank's balance now
// ("   Fonds indisponibles à la banque   ").
store::Verdict storeBankFee(store::Database& db, const BankFee& fee);

// The `frs` rows dated from `from` to `to` inclusive, in table order, and their total.
struct ExpensePeriod {
  std::vector<store::frs> rows;
  store::Decimal total;
};
ExpensePeriod expensesOf(store::Database& db, const QDate& from, const QDate& to);

}  // namespace treasury
