/*
 * Stores credit payments and the opening credits and cheques of clients and suppliers. Each entry
 * point does its work inside storing(), makes its checks first and then writes, so a refusal comes
 * before the first row. The helpers at the top choose between the client and the supplier tables,
 * which have separate record types. Party and account ids are looked up again here instead of
 * being taken from the window.
 */
#include "treasury/credit_store.h"

#include "store/clock.h"
#include "store/numbering.h"
#include "store/text.h"

namespace treasury {

namespace {

// The refusal has to leave this function, since found is dereferenced right after it.
PartyRow requireParty(store::Database& db, Party party, const QString& id) {
  const auto found = partyById(db, party, id);
  if (!found) {
    refuse(store::kWarningTitle, party == Party::Client
                                     ? QStringLiteral("Choisissez le client.")
                                     : QStringLiteral("Choisissez le fournisseur."));
  }
  return *found;
}

// The number is taken from the same open table the row is appended to, so the client and supplier
// ledgers are numbered separately.
void appendLedgerRow(store::Database& db, Party party, const QString& id, const QString& op,
                     const store::Decimal& amount, const QString& remark) {
  if (party == Party::Client) {
    auto ledger = db.open<store::crdcln>();
    ledger.append(
        {store::nextNumber(ledger, &store::crdcln::num), store::today(), op, amount, id, remark});
  } else {
    auto ledger = db.open<store::crdfrn>();
    ledger.append(
        {store::nextNumber(ledger, &store::crdfrn::num), store::today(), op, amount, id, remark});
  }
}

// The row holds two dates: date is the day of entry and the dtdb field the later day of debit. The
// bank is stored for a supplier's cheque and ignored for a client's.
void appendCheque(store::Database& db, Party party, const QString& id, const QString& number,
                  const store::Decimal& amount, const QDate& debitDate, qint64 bank,
                  const QString& remark) {
  if (party == Party::Client) {
    store::chcln c;
    c.num_chcln = number;
    c.date = store::today();
    c.mont_chcln = amount;
    c.dtdb_chcln = debitDate;
    c.id_cln = id;
    c.obs = remark;
    db.open<store::chcln>().append(c);
  } else {
    store::chfrn c;
    c.num_chfrn = number;
    c.date = store::today();
    c.mont_chfrn = amount;
    c.dtdb_chfrn = debitDate;
    c.id_frn = id;
    c.obs = remark;
    c.id_cpt = bank;
    db.open<store::chfrn>().append(c);
  }
}

// The fields a party's ledger and cheque amounts go into.
const store::FieldDef& ledgerAmount(Party party) {
  return party == Party::Client ? store::fieldDef(&store::crdcln::mont)
                                : store::fieldDef(&store::crdfrn::mont);
}
const store::FieldDef& chequeAmount(Party party) {
  return party == Party::Client ? store::fieldDef(&store::chcln::mont_chcln)
                                : store::fieldDef(&store::chfrn::mont_chfrn);
}

// Today itself is refused: on 10 March a cheque dated 10 March fails and one dated 11 March
// passes. A missing date is invalid and fails too.
void requireLaterDate(const QDate& date) {
  refuseIf(!(date.isValid() && date > store::today()), kBadDate);
}

}  // namespace

store::Verdict storeCreditPayment(store::Database& db, const CreditPayment& p) {
  return storing(db, [&] {
    const bool client = p.party == Party::Client;
    requireAmount(p.payment.total, ledgerAmount(p.party), kAboveCredit);
    // The signs are tested as well as the sum. For a total of 500, parts of 200 and 300 pass and
    // 200 and 250 fail; -100 and 600 add up to 500 but fail on the sign.
    refuseIf(p.payment.advance < 0 || p.payment.cheque < 0 ||
                 p.payment.advance + p.payment.cheque != p.payment.total,
             kBadAmount);
    // The parts are checked separately because each goes into a different field from the total:
    // cash into the cash book, the cheque into the party's cheque table.
    requireAmount(p.payment.advance, &store::reg::mont);
    requireAmount(p.payment.cheque, chequeAmount(p.party));
    const PartyRow party = requireParty(db, p.party, p.partyId);
    // The credit is read again inside the write, as it may have changed since the window showed
    // it. Paying exactly what is owed passes: with 800 owed, 800 is accepted and 800.01 refused.
    refuseIf(p.payment.total > outstandingCredit(db, p.party, party.id), kAboveCredit);
    const auto accounts = db.open<store::cpt>();
    qint64 cashAccount = 0;
    if (p.payment.advance > 0) {
      cashAccount = requireAccount(accounts, p.payment.cashAccount, store::kCashAccount).id_cpt;
      // Cash leaves the account when a supplier is paid, so the balance must cover it. A client's
      // payment adds to the account and needs no such check.
      if (!client) {
        requireFunds(db.open<store::reg>(), cashAccount, p.payment.advance,
                     store::FundsMessage::Account);
      }
    }
    // Stays 0 for a client, whose cheque row has no bank set.
    qint64 bank = 0;
    if (p.payment.cheque > 0) {
      requireLaterDate(p.payment.debitDate);
      if (!client)
        bank = requireAccount(accounts, p.payment.bankAccount, store::kBankAccount).id_cpt;
    }
    const QString name = party.name.trimmed();
    // The writes start here, and a new check belongs above this point. Paying 500 as 200 cash and
    // a 300 cheque gives a cash-book row of 200, a ledger row of 500 and a pending cheque of 300.
    if (p.payment.advance > 0) {
      post(db, client ? store::kMoneyIn : store::kMoneyOut, p.payment.advance, cashAccount,
           QStringLiteral("Payé crédit par  : ") + name, store::Numbering::LastRow);
    }
    appendLedgerRow(db, p.party, party.id, QStringLiteral("PAYEE"), p.payment.total, p.remark);
    audit(db,
          (client ? QStringLiteral("Crédit client : ") : QStringLiteral("Crédit fournisseur : ")) +
              name);
    if (p.payment.cheque > 0) {
      appendCheque(db, p.party, party.id, p.payment.chequeNumber, p.payment.cheque,
                   p.payment.debitDate, bank, QStringLiteral("Chèque contre crédit "));
    }
  });
}

store::Verdict storeOpeningCredit(store::Database& db, Party party, const QString& partyId,
                                  const store::Decimal& amount) {
  return storing(db, [&] {
    requireAmount(amount, ledgerAmount(party), kBadAmount);
    const PartyRow row = requireParty(db, party, partyId);
    // Any earlier row blocks the opening credit, even a lone payment.
    if (hasLedgerRows(db, party, row.id)) refuse(kInformation, kOpeningTaken);
    const bool client = party == Party::Client;
    appendLedgerRow(
        db, party, row.id, QStringLiteral("CREDIT"), amount,
        client ? QStringLiteral("Report Crédit") : QStringLiteral("Report Crédit fournisseur  "));
    audit(db, (client ? QStringLiteral("Report Crédit client : ")
                      : QStringLiteral("Report Crédit fournisseur : ")) +
                  row.name.trimmed());
  });
}

store::Verdict storeOpeningCheque(store::Database& db, const OpeningCheque& c) {
  return storing(db, [&] {
    requireAmount(c.amount, chequeAmount(c.party), kBadAmount);
    requireLaterDate(c.debitDate);
    const PartyRow row = requireParty(db, c.party, c.partyId);
    const bool client = c.party == Party::Client;
    // The bank given is not looked at for a client, so an unknown name there causes no refusal.
    const qint64 bank =
        client ? 0 : requireAccount(db.open<store::cpt>(), c.bank, store::kBankAccount).id_cpt;
    audit(db, (client ? QStringLiteral("Report Chèque client : ")
                      : QStringLiteral("Report Chèque Fournisseur : ")) +
                  row.name.trimmed());
    appendCheque(
        db, c.party, row.id, c.number, c.amount, c.debitDate, bank,
        client ? QStringLiteral("Report  ") : QStringLiteral("Report Chèque Fournisseur "));
  });
}

}  // namespace treasury
