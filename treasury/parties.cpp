/*
 * Reads clients and suppliers, their credit ledgers and their pending cheques through one set of
 * functions, although each kind of party has its own tables. The internal helpers pick the tables
 * and hand on rows in a common shape; the public functions filter, sum or join what they receive.
 * A credit is computed from the ledger at each call, as "CREDIT" rows minus "PAYEE" rows. The
 * whole-table lists join rows in memory on key(), so both sides of a join must go through it. Only
 * removePlaceholderSuppliers() writes.
 */
#include "treasury/parties.h"

#include <unordered_map>

#include "store/filter.h"
#include "store/text.h"

namespace treasury {

namespace {

const QString kCredit = QStringLiteral("CREDIT");
const QString kPaid = QStringLiteral("PAYEE");

// Both conditions are needed: a supplier named "NOUVEAU" that has an identifier is an ordinary
// one. The test may use only the two members eachParty() loads; reading another one here would
// require adding its offset there.
bool isPlaceholder(const store::frn& f) {
  return store::same(f.nom_frn, u"NOUVEAU") && f.id_frn.trimmed().isEmpty();
}

// Calls visit(id, name, placeholder) for each party row in table order (reading those two
// members only).
template <class Visit>
void eachParty(store::Database& db, Party party, Visit&& visit) {
  if (party == Party::Client) {
    db.open<store::cln>().forEachOnly(
        {}, {store::memberOffset(&store::cln::id_cln), store::memberOffset(&store::cln::nom_cln)},
        [&](qint64, const store::cln& c) {
          // Clients have no placeholder rows, so the flag is fixed to false.
          visit(c.id_cln, c.nom_cln, false);
          return true;
        });
  } else {
    db.open<store::frn>().forEachOnly(
        {}, {store::memberOffset(&store::frn::id_frn), store::memberOffset(&store::frn::nom_frn)},
        [&](qint64, const store::frn& f) {
          visit(f.id_frn, f.nom_frn, isPlaceholder(f));
          return true;
        });
  }
}

// Calls visit(id, line) for each ledger row, table order; only the rows of `id` when one is
// given (compared as the store compares texts, on the stored bytes).
template <class Visit>
void eachLedgerRow(store::Database& db, Party party, const QString* id, Visit&& visit) {
  if (party == Party::Client) {
    store::Filter<store::crdcln> rows;
    // A null id leaves the filter empty and lets all rows through, whereas a pointer to an empty
    // text still filters.
    if (id) rows = store::where(&store::crdcln::id_cln, *id);
    db.open<store::crdcln>()
        .forEach(rows, [&](qint64, const store::crdcln& r) {
          visit(r.id_cln, LedgerLine{r.date, r.num, r.op, r.obs, r.mont});
          return true;
        });
  } else {
    store::Filter<store::crdfrn> rows;
    if (id) rows = store::where(&store::crdfrn::id_frn, *id);
    db.open<store::crdfrn>()
        .forEach(rows, [&](qint64, const store::crdfrn& r) {
          visit(r.id_frn, LedgerLine{r.date, r.num, r.op, r.obs, r.mont});
          return true;
        });
  }
}

// "CREDIT" minus "PAYEE" of one party, summed on the stored bytes.
template <class Row>
store::Decimal creditOf(const store::Table<Row>& ledger, QString Row::*party, const QString& id) {
  // With "CREDIT" rows of 300 and 200 and a "PAYEE" row of 120, the result is 380. Rows with
  // another op enter neither sum, and a party that paid more than its credit gets a negative
  // amount.
  const auto ofParty = store::where(party, id);
  return ledger.sum(&Row::mont, ofParty && store::where(&Row::op, kCredit)) -
         ledger.sum(&Row::mont, ofParty && store::where(&Row::op, kPaid));
}

// Calls visit(cheque) for each cheque without a dtok date, which is what pending means here. The
// date is tested again on the row itself, so one that passes the filter with a date set is still
// skipped. The party's name is left empty, and client cheques carry 0 where supplier cheques carry
// their account id.
template <class Visit>
void eachCheque(store::Database& db, Party party, Visit&& visit) {
  if (party == Party::Client) {
    db.open<store::chcln>()
        .forEach(store::where(&store::chcln::dtok_chcln, QDate()), [&](qint64 row, const store::chcln& c) {
          if (c.dtok_chcln.isNull())
            visit(PendingCheque{row, c.num_chcln, c.mont_chcln, c.dtdb_chcln, 0, c.id_cln, {}});
          return true;
        });
  } else {
    db.open<store::chfrn>()
        .forEach(store::where(&store::chfrn::dtok_chfrn, QDate()), [&](qint64 row, const store::chfrn& c) {
          if (c.dtok_chfrn.isNull()) {
            visit(PendingCheque{row, c.num_chfrn, c.mont_chfrn, c.dtdb_chfrn, c.id_cpt, c.id_frn,
                                {}});
          }
          return true;
        });
  }
}

// An identifier as the store compares it: trailing blanks do not count.
QString key(const QString& id) { return store::trimmedRight(id).toString(); }

// The row-by-row counterpart of creditOf(): a payment counts as negative and a row with another op
// as zero, so adding the results up gives the credit.
store::Decimal signedAmount(const LedgerLine& l) {
  if (store::same(l.op, kCredit)) return l.mont;
  if (store::same(l.op, kPaid)) return -l.mont;
  return store::Decimal();
}

}  // namespace

std::vector<PartyRow> partyRows(store::Database& db, Party party) {
  std::vector<PartyRow> rows;
  eachParty(db, party, [&](const QString& id, const QString& name, bool placeholder) {
    if (!placeholder) rows.push_back({id, name});
  });
  return rows;
}

std::optional<PartyRow> partyById(store::Database& db, Party party, const QString& id) {
  std::optional<PartyRow> found;
  // Without this test a blank id could match a supplier row whose own id is blank, such as a
  // placeholder.
  if (id.trimmed().isEmpty()) return found;
  eachParty(db, party, [&](const QString& rowId, const QString& name, bool) {
    // The first match in table order is kept; the pass still runs to the end, since eachParty()
    // offers no early stop.
    if (!found && store::same(rowId, id)) found = PartyRow{rowId, name};
  });
  return found;
}

store::Decimal outstandingCredit(store::Database& db, Party party, const QString& id) {
  if (party == Party::Client) {
    return creditOf(db.open<store::crdcln>(), &store::crdcln::id_cln, id);
  }
  return creditOf(db.open<store::crdfrn>(), &store::crdfrn::id_frn, id);
}

// Rows count whatever their op, so a party whose credit has been paid back to 0 still has ledger
// rows.
bool hasLedgerRows(store::Database& db, Party party, const QString& id) {
  if (party == Party::Client) {
    return db.open<store::crdcln>()
               .count(store::where(&store::crdcln::id_cln, id)) > 0;
  }
  return db.open<store::crdfrn>()
             .count(store::where(&store::crdfrn::id_frn, id)) > 0;
}

std::vector<LedgerLine> ledgerOf(store::Database& db, Party party, const QString& id) {
  std::vector<LedgerLine> lines;
  eachLedgerRow(db, party, &id, [&](const QString&, const LedgerLine& l) { lines.push_back(l); });
  return lines;
}

std::vector<CreditLine> creditList(store::Database& db, Party party) {
  // One pass over the ledger reading the three members the sums need.
  std::unordered_map<QString, store::Decimal> sums;
  auto add = [&](const QString& id, const QString& op, const store::Decimal& mont) {
    // Only the two members signedAmount() reads are filled in. A key seen for the first time
    // starts from a zero sum.
    sums[key(id)] += signedAmount(LedgerLine{{}, 0, op, {}, mont});
  };
  if (party == Party::Client) {
    db.open<store::crdcln>().forEachOnly(
        {}, {store::memberOffset(&store::crdcln::id_cln), store::memberOffset(&store::crdcln::op),
             store::memberOffset(&store::crdcln::mont)},
        [&](qint64, const store::crdcln& r) {
          add(r.id_cln, r.op, r.mont);
          return true;
        });
  } else {
    db.open<store::crdfrn>().forEachOnly(
        {}, {store::memberOffset(&store::crdfrn::id_frn), store::memberOffset(&store::crdfrn::op),
             store::memberOffset(&store::crdfrn::mont)},
        [&](qint64, const store::crdfrn& r) {
          add(r.id_frn, r.op, r.mont);
          return true;
        });
  }
  std::vector<CreditLine> lines;
  // Driven by the party table, not by the sums: a party without ledger rows gets a line of zero,
  // and a sum whose id matches no party is dropped. The placeholder flag is ignored, so
  // placeholders are listed too. Names are cut to 20 characters.
  eachParty(db, party, [&](const QString& id, const QString& name, bool) {
    const auto sum = sums.find(key(id));
    lines.push_back({name.left(20), sum == sums.end() ? store::Decimal() : sum->second});
  });
  return lines;
}

std::vector<PendingCheque> pendingCheques(store::Database& db, Party party, const QString& id) {
  std::vector<PendingCheque> cheques;
  eachCheque(db, party, [&](const PendingCheque& c) {
    if (store::same(c.partyId, id)) cheques.push_back(c);
  });
  return cheques;
}

std::vector<PendingCheque> pendingChequeList(store::Database& db, Party party) {
  std::unordered_map<QString, QString> names;
  eachParty(db, party, [&](const QString& id, const QString& name, bool placeholder) {
    // For a repeated identifier the first name in table order stays, the same choice partyById()
    // makes.
    if (!placeholder) names.try_emplace(key(id), name);
  });
  std::vector<PendingCheque> cheques;
  // Taken by value, so that the name can be filled in before the cheque is moved into the list. A
  // cheque whose party is not in names is left out.
  eachCheque(db, party, [&](PendingCheque c) {
    const auto name = names.find(key(c.partyId));
    if (name == names.end()) return;
    c.partyName = name->second;
    cheques.push_back(std::move(c));
  });
  return cheques;
}

void removePlaceholderSuppliers(store::Database& db) {
  db.write([&] {
    // Uses the same test by which partyRows() hides rows, so each row deleted here is one that
    // partyRows() leaves out.
    db.open<store::frn>().deleteWhere(store::matching<store::frn>(isPlaceholder));
  });
}

}  // namespace treasury
