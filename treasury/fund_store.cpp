/*
 * Brings money into an account with one cash-book row, or moves it between two accounts with a
 * pair of rows. Each function completes its checks before its first posting and ends with an audit
 * row, all inside storing().
 */
#include "treasury/fund_store.h"

#include "store/clock.h"
#include "store/text.h"

namespace treasury {

int fundRemarkWidth() {
  // The label takes 14 characters, so a field of 60 would leave 46 for the remark.
  return store::fieldWidth(&store::reg::lib) - static_cast<int>(kFundEntryLabel.size());
}

store::Verdict storeFundEntry(store::Database& db, const FundEntry& e) {
  return storing(db, [&] {
    requireAmount(e.amount, &store::reg::mont, kBadAmount);
    const store::cpt account = requireAccount(db.open<store::cpt>(), e.account);
    const auto remark = e.remark.trimmed();
    // Measured after trimming; a remark of exactly the permitted width passes, and a longer one is
    // refused rather than cut.
    if (remark.size() > fundRemarkWidth()) {
      refuse(store::kWarningTitle,
             QStringLiteral("L'observation a %1 caractères : elle n'en prend que %2.")
                 .arg(remark.size())
                 .arg(fundRemarkWidth()));
    }
    post(db, store::kMoneyIn, e.amount, account.id_cpt, kFundEntryLabel + remark,
         store::Numbering::LastRow);
    audit(db, kFundEntryAudit);
  });
}

store::Verdict storeTransfer(store::Database& db, const Transfer& t) {
  return storing(db, [&] {
    requireAmount(t.amount, &store::reg::mont, kBadAmount);
    const auto accounts = db.open<store::cpt>();
    const store::cpt source = requireAccount(accounts, t.source);
    const store::cpt destination = requireAccount(accounts, t.destination);
    // Compares the ids of the accounts found, so the test doesn't depend on how the names were
    // written.
    refuseIf(source.id_cpt == destination.id_cpt, kSameAccount);
    requireFunds(db.open<store::reg>(), source.id_cpt, t.amount, store::FundsMessage::Account);
    const QString from = source.lib_cpt.trimmed();
    const QString to = destination.lib_cpt.trimmed();
    const QString day = store::dateText(store::today());
    // The second posting takes its number after this one is in the book: if this row gets 42, the
    // money-in row gets 43.
    post(db, store::kMoneyOut, t.amount, source.id_cpt,
         QStringLiteral("Virsement vers le compte  ") + to + QStringLiteral(" du: ") + day,
         store::Numbering::LastRow);
    post(db, store::kMoneyIn, t.amount, destination.id_cpt,
         QStringLiteral("Virsement depuis le compte  ") + from + QStringLiteral(" du: ") + day,
         store::Numbering::LastRow);
    audit(db, QStringLiteral("Viresement du : ") + from + QStringLiteral("Au : ") + to);
  });
}

}  // namespace treasury
