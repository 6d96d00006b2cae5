#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/tables.h"
#include "treasury/postings.h"

// Bank loans, one per bank account ever, paid back by instalments recorded by month and year.
// Every amount given is checked against the field it goes into before anything is written
// (treasury::requireAmount): more decimals than the field, or more whole digits than it
// holds, is refused, never rounded or failed as a store error.
namespace treasury {

inline const QString kLoanTaken = QStringLiteral("Banque déja bénificiaire d'un crédit");
inline const QString kInstalmentPaid = QStringLiteral("Echénce déja exploitée");

struct Loan {
  store::Decimal principal;
  QString bank;  // name of a "BANQUE" account
  QDate start;   // as typed, may be empty
  QDate end;
  store::Decimal instalment;
  qint64 count = 0;  // number of instalments
};

// Whether the bank account has ever had a loan.
bool hasLoan(store::Database& db, qint64 bank);

// Inside one Database::write: the `crdbnq` row dated today, then the cash-book "ENTREE" of the
// principal (highest + 1) labelled "Crédit banque " + the bank's name trimmed. No audit row.
// Refused: a principal or instalment of 0 or less, fewer than 1 instalment, a missing or
// non-bank account, a bank that has (had) a loan ("Banque déja bénificiaire d'un crédit",
// title "Attention").
store::Verdict storeLoan(store::Database& db, const Loan& loan);

// A loan as the instalment window lists it: its row, its bank's name, the instalments left.
struct LoanState {
  store::crdbnq loan;
  QString bankName;
  qint64 remaining = 0;  // count − instalments paid; 0 or below once all are paid
};
// Every loan whose bank account still exists, in table order (one pass over the instalments).
std::vector<LoanState> loans(store::Database& db);
// The loan of a bank account, if any.
std::optional<LoanState> loanOf(store::Database& db, qint64 bank);

// The instalment check made when a loan is chosen: refused with the bank message when the
// instalment is 0 or less or above the bank's balance now.
store::Verdict instalmentFunds(store::Database& db, const store::crdbnq& loan);

struct InstalmentPayment {
  qint64 bank = 0;  // the loan's account
  QString month;    // "JANVIER" to "DECEMBRE"
  qint64 year = 0;  // four digits
};

// Inside one Database::write: the `detcrdbnq` row dated today, then the cash-book "SORTIE" of
// the instalment (highest + 1) labelled "Paiement échéance crédit banque  Mois " + month +
// " " + year. No audit row. Refused: no loan on that account or its account gone, an unknown
// month or a year outside 1000-9999, a month and year already paid ("Echénce déja exploitée",
// title "Information"), the instalment check above.
store::Verdict storeInstalment(store::Database& db, const InstalmentPayment& payment);

}  // namespace treasury
