/*
 * Settles one pending cheque: money comes in for a client's cheque and goes out for a supplier's,
 * and the cheque receives its settlement date. Everything runs inside storing, whose verdict is
 * returned. Date, party, cheque and account are checked before the first write; then come the
 * cash-book posting, the dated cheque and the audit line, in that order.
 */
#include "treasury/cheque_store.h"

#include "store/text.h"

namespace treasury {

namespace {

const QString kNoLongerPending = QStringLiteral("Ce chèque n'est plus en attente.");

// The cheque as listed, still pending at the same place.
template <class Row>
Row requirePending(store::Table<Row>& cheques, const PendingCheque& listed,
                   const std::function<PendingCheque(const Row&)>& seen) {
  // The listed row is a position noted earlier, so its range is tested before the record is read.
  refuseIf(listed.row < 0 || listed.row >= cheques.size(), kNoLongerPending);
  const Row row = cheques.at(listed.row);
  const PendingCheque now = seen(row);
  // The table may have changed since the list was made, so number, amount and party must all still
  // match; another cheque now at that position is refused. The settlement date is not looked at
  // here: each caller tests it on the row returned.
  refuseIf(!(store::same(now.number, listed.number) && now.amount == listed.amount &&
             store::same(now.partyId, listed.partyId)),
           kNoLongerPending);
  return row;
}

}  // namespace

store::Verdict storeChequeSettlement(store::Database& db, const ChequeSettlement& s) {
  return storing(db, [&] {
    refuseIf(!s.date.isValid(), kBadDate);
    const auto party = partyById(db, s.party, s.cheque.partyId);
    // Must precede the use of the party's name, which needs a party that was found.
    refuseIf(!party, QStringLiteral("Ce tiers n'existe plus."));
    const QString name = party->name.trimmed();
    const QString number = s.cheque.number.trimmed();
    const auto accounts = db.open<store::cpt>();
    if (s.party == Party::Client) {
      auto cheques = db.open<store::chcln>();
      store::chcln row = requirePending<store::chcln>(cheques, s.cheque, [](const store::chcln& c) {
        return PendingCheque{0, c.num_chcln, c.mont_chcln, c.dtdb_chcln, 0, c.id_cln, {}};
      });
      // An empty date means still pending; this stops the same cheque from being posted twice.
      refuseIf(!row.dtok_chcln.isNull(), kNoLongerPending);
      // A client's cheque goes into the account chosen in the settlement, whereas a supplier's
      // uses the one stored on the cheque.
      const store::cpt account = requireAccount(accounts, s.account);
      post(db, store::kMoneyIn, row.mont_chcln, account.id_cpt,
           QStringLiteral("Débit Chèque N°   : ") + number + QStringLiteral(" De: ") + name,
           store::Numbering::LastRow);
      row.dtok_chcln = s.date;
      // The whole row read above is written back at its own position with just the date changed.
      cheques.replace(s.cheque.row, row);
      audit(db, QStringLiteral("débiter chèque client : ") + name);
    } else {
      auto cheques = db.open<store::chfrn>();
      store::chfrn row = requirePending<store::chfrn>(cheques, s.cheque, [](const store::chfrn& c) {
        return PendingCheque{0, c.num_chfrn, c.mont_chfrn, c.dtdb_chfrn, c.id_cpt, c.id_frn, {}};
      });
      refuseIf(!row.dtok_chfrn.isNull(), kNoLongerPending);
      const bool bankThere =
          accounts.locate(store::where(&store::cpt::id_cpt, row.id_cpt)).has_value();
      // Id 0 means no account on the cheque, and is refused even if the search finds a match.
      refuseIf(!bankThere || row.id_cpt == 0, QStringLiteral("Le compte du chèque n'existe plus."));
      // Asked before the posting, since money is about to leave; the client side has no such test
      // because it only adds.
      requireFunds(db.open<store::reg>(), row.id_cpt, row.mont_chfrn, store::FundsMessage::Account);
      post(db, store::kMoneyOut, row.mont_chfrn, row.id_cpt,
           QStringLiteral("Débit Chèque N°   : ") + number + QStringLiteral(" Pour: ") + name,
           store::Numbering::LastRow);
      row.dtok_chfrn = s.date;
      cheques.replace(s.cheque.row, row);
      audit(db, QStringLiteral("débiter chèque fournisseur : ") + name);
    }
  });
}

}  // namespace treasury
