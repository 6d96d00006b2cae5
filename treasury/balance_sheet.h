#pragma once

#include "store/database.h"
#include "store/decimal.h"

// The balance sheet of the whole data folder. Nothing here writes.
namespace treasury {

struct BalanceSheet {
  store::Decimal rstk;     // Σ qte × pu over every lot of every depot
  store::Decimal rreg;     // cash accounts: "ENTREE" − "SORTIE"
  store::Decimal rreg1;    // bank accounts: the same
  store::Decimal rcrdcln;  // client credit: "CREDIT" − "PAYEE"
  store::Decimal rchcln;   // pending client cheques
  store::Decimal rimmo;    // fixed assets
  store::Decimal rcrdfrn;  // supplier credit: "CREDIT" − "PAYEE"
  store::Decimal rchfrn;   // pending supplier cheques
  store::Decimal rcrdbnq;  // bank loans still owed
  store::Decimal rbal;     // what the shop owns minus what it owes
};

// Reads each table once. A cash-book row of an unknown account, or of another kind, counts in
// neither account figure. A loan still owes principal × remaining / count, remaining being its
// count minus its paid instalments (never below 0), rounded to the cent; the figure sums them.
BalanceSheet balanceSheet(store::Database& db);

}  // namespace treasury
