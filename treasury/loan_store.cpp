/*
 * Keeps bank loans and their monthly instalments, both tied to the bank account's id. What remains
 * to pay is not stored: it is the loan's number of instalments less the instalment rows found for
 * that account. storeLoan() posts the principal as money in, and storeInstalment() adds one row
 * per month paid and posts the instalment as money out.
 */
#include "treasury/loan_store.h"

#include <map>

#include "store/clock.h"
#include "store/filter.h"
#include "store/text.h"

namespace treasury {

namespace {

std::optional<store::crdbnq> loanRow(store::Database& db, qint64 bank) {
  return db.open<store::crdbnq>().locate(store::where(&store::crdbnq::id_cpt, bank));
}

std::optional<store::cpt> accountById(store::Database& db, qint64 id) {
  return db.open<store::cpt>().locate(store::where(&store::cpt::id_cpt, id));
}

}  // namespace

bool hasLoan(store::Database& db, qint64 bank) { return loanRow(db, bank).has_value(); }

store::Verdict storeLoan(store::Database& db, const Loan& loan) {
  return storing(db, [&] {
    requireAmount(loan.principal, &store::crdbnq::mont, kBadAmount);
    requireAmount(loan.instalment, &store::crdbnq::ech, kBadAmount);
    refuseIf(loan.count < 1, QStringLiteral("Le nombre d'échéances doit être d'au moins 1."));
    const store::cpt bank = requireAccount(db.open<store::cpt>(), loan.bank, store::kBankAccount);
    // Instalment rows carry only the account id, so a second loan on the account would share the
    // first one's paid count. The test looks for any loan row, so a fully repaid loan still blocks
    // a new one.
    if (hasLoan(db, bank.id_cpt)) refuse(kAttention, kLoanTaken);
    store::crdbnq row;
    row.id_cpt = bank.id_cpt;
    row.date = store::today();
    row.mont = loan.principal;
    row.ech = loan.instalment;
    row.per = loan.count;
    row.dt_db = loan.start;
    row.dt_fn = loan.end;
    db.open<store::crdbnq>().append(row);
    post(db, store::kMoneyIn, loan.principal, bank.id_cpt,
         QStringLiteral("Crédit banque ") + bank.lib_cpt.trimmed(), store::Numbering::Highest);
  });
}

// Names and paid counts are gathered in one pass each, so the loan rows then need no query of
// their own.
std::vector<LoanState> loans(store::Database& db) {
  std::map<qint64, QString> names;
  db.open<store::cpt>().forEach({}, [&](qint64, const store::cpt& c) {
    names.emplace(c.id_cpt, c.lib_cpt.trimmed());
    return true;
  });
  std::map<qint64, qint64> paid;
  db.open<store::detcrdbnq>().forEach({}, [&](qint64, const store::detcrdbnq& d) {
    ++paid[d.id_cpt];
    return true;
  });
  std::vector<LoanState> result;
  db.open<store::crdbnq>().forEach({}, [&](qint64, const store::crdbnq& l) {
    const auto name = names.find(l.id_cpt);
    // A loan whose account is gone is left out. An account without instalments counts as 0 paid;
    // 12 due with 5 rows gives 7 remaining.
    if (name != names.end()) result.push_back({l, name->second, l.per - paid[l.id_cpt]});
    return true;
  });
  return result;
}

// Gives the same figures as loans() for a single account, or nothing when either the loan or the
// account is missing.
std::optional<LoanState> loanOf(store::Database& db, qint64 bank) {
  const auto loan = loanRow(db, bank);
  const auto account = accountById(db, bank);
  if (!loan || !account) return std::nullopt;
  const qint64 paid =
      db.open<store::detcrdbnq>().count(store::where(&store::detcrdbnq::id_cpt, bank));
  return LoanState{*loan, account->lib_cpt.trimmed(), loan->per - paid};
}

store::Verdict instalmentFunds(store::Database& db, const store::crdbnq& loan) {
  // An instalment of 0 or less gets the bank funds refusal without the balance being looked at.
  if (loan.ech <= 0) return store::Refusal{store::kFundsTitle, store::kNoFundsAtBank};
  return store::checkFunds(db.open<store::reg>(), loan.id_cpt, loan.ech, store::FundsMessage::Bank);
}

store::Verdict storeInstalment(store::Database& db, const InstalmentPayment& p) {
  return storing(db, [&] {
    const auto loan = loanRow(db, p.bank);
    const auto account = accountById(db, p.bank);
    // Has to come first: the lines below dereference the loan.
    refuseIf(!loan || !account, QStringLiteral("Ce crédit n'existe plus."));
    refuseIf(monthNumber(p.month) == 0, QStringLiteral("Choisissez le mois."));
    refuseIf(p.year < 1000 || p.year > 9999, QStringLiteral("Année non valide"));
    auto instalments = db.open<store::detcrdbnq>();
    const QString month = p.month.trimmed();
    // The month is trimmed both for this search and for the row stored below, so a later search
    // finds it. Account, month and year must all match: the same month of another year can still
    // be paid.
    if (instalments.locate(store::where(&store::detcrdbnq::id_cpt, p.bank) &&
                           store::where(&store::detcrdbnq::moi, month) &&
                           store::where(&store::detcrdbnq::an, p.year))) {
      refuse(kInformation, kInstalmentPaid);
    }
    // Follows the duplicate test, so a month already paid is reported as such even when the
    // account is short of funds.
    if (auto refused = instalmentFunds(db, *loan)) refuse(refused->title, refused->text);
    store::detcrdbnq row;
    row.id_cpt = p.bank;
    row.moi = month;
    row.an = p.year;
    row.date = store::today();
    // This row is what lowers the remaining count; the posting after it takes the money from the
    // account.
    instalments.append(row);
    post(db, store::kMoneyOut, loan->ech, p.bank,
         QStringLiteral("Paiement échéance crédit banque  Mois ") + month + u' ' +
             QString::number(p.year),
         store::Numbering::Highest);
  });
}

}  // namespace treasury
