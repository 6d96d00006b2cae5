#include "treasury/fund_store.h"

#include "store/clock.h"
#include "store/text.h"

namespace treasury {

store::Verdict storeFundEntry(store::Database& db, const FundEntry& e) {
  return storing(db, [&] {
    refuseIf(e.amount <= 0, kBadAmount);
    const store::cpt account = requireAccount(db.open<store::cpt>(), e.account);
    post(db, store::kMoneyIn, e.amount, account.id_cpt, kFundEntryLabel + e.remark.trimmed(),
         store::Numbering::LastRow);
    audit(db, kFundEntryAudit);
  });
}

store::Verdict storeTransfer(store::Database& db, const Transfer& t) {
  return storing(db, [&] {
    refuseIf(t.amount <= 0, kBadAmount);
    const auto accounts = db.open<store::cpt>();
    const store::cpt source = requireAccount(accounts, t.source);
    const store::cpt destination = requireAccount(accounts, t.destination);
    refuseIf(source.id_cpt == destination.id_cpt, kSameAccount);
    requireFunds(db.open<store::reg>(), source.id_cpt, t.amount, store::FundsMessage::Account);
    const QString from = source.lib_cpt.trimmed();
    const QString to = destination.lib_cpt.trimmed();
    const QString day = store::dateText(store::today());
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
