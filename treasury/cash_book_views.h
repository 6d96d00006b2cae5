#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "treasury/postings.h"

// The cash book read over a period, for all accounts or one account. Nothing here writes.
// A row whose account no longer exists (or is 0) is in no extract, opening balance or sum.
namespace treasury {

// Refused with "Période non valide" when a bound is empty or the end is before the start.
store::Verdict periodTest(const QDate& from, const QDate& to);

// One cash-book row with its account's name and kind.
struct CashBookLine {
  QDate date;
  qint64 num = 0;
  QString op;
  QString lib;
  store::Decimal mont;
  QString lib_cpt;
  QString vnt_cpt;
};

// The global view of a period, from one pass over the cash book and one read of `cpt`.
struct CashBookPeriod {
  std::vector<CashBookLine> rows;  // `aa`: dated from `from` to `to` inclusive, table order
  store::Decimal repn, repb;       // opening balances of the cash and bank accounts
  store::Decimal entn, sortn;      // the period's money in and out on cash accounts
  store::Decimal entb, sortb;      // the same on bank accounts
};
CashBookPeriod cashBookPeriod(store::Database& db, const QDate& from, const QDate& to);

// "journal1" when the row count is a multiple of 12 (0 included), else "journal".
QString journalLayout(qint64 rowCount);

// Every "ENTREE" minus every "SORTIE" of the whole cash book, whatever the account.
store::Decimal cashBookBalance(store::Database& db);

// One account's rows dated from `from` to `to` inclusive, table order.
std::vector<CashBookLine> accountPeriod(store::Database& db, qint64 account, const QDate& from,
                                        const QDate& to);

}  // namespace treasury
