#include "treasury/parties.h"

#include <unordered_map>

#include "store/filter.h"
#include "store/placeholder_supplier.h"
#include "store/storage.h"
#include "store/stored_field.h"
#include "store/text.h"

namespace treasury {

namespace {

const QString kCredit = QStringLiteral("CREDIT");
const QString kPaid = QStringLiteral("PAYEE");

// Calls visit(id, name, placeholder) for each party row in table order, on the stored bytes:
// `id` is the identifier's stored text (see StoredField::text), name() decodes the name.
template <class Visit>
void eachPartyRecord(store::Database& db, Party party, Visit&& visit) {
  auto pass = [&](const auto& parties, auto idMember, auto nameMember, bool suppliers) {
    const store::StoredField id(parties, idMember);
    const store::StoredField name(parties, nameMember);
    const store::StoredText placeholderName(store::kPlaceholderSupplier);
    parties.forEachStored([&](qint64, const char* record) {
      const bool placeholder =
          suppliers && name.holds(record, placeholderName) && id.string(record).trimmed().isEmpty();
      visit(
          id.text(record), [&] { return name.string(record); }, placeholder);
      return true;
    });
  };
  if (party == Party::Client) {
    pass(db.open<store::cln>(), &store::cln::id_cln, &store::cln::nom_cln, false);
  } else {
    pass(db.open<store::frn>(), &store::frn::id_frn, &store::frn::nom_frn, true);
  }
}

// Calls visit(id, line) for each ledger row, table order; only the rows of `id` when one is
// given (compared as the store compares texts, on the stored bytes).
template <class Visit>
void eachLedgerRow(store::Database& db, Party party, const QString* id, Visit&& visit) {
  if (party == Party::Client) {
    store::Filter<store::crdcln> rows;
    if (id) rows = store::where(&store::crdcln::id_cln, *id);
    db.open<store::crdcln>().forEach(rows, [&](qint64, const store::crdcln& r) {
      visit(r.id_cln, LedgerLine{r.date, r.num, r.op, r.obs, r.mont});
      return true;
    });
  } else {
    store::Filter<store::crdfrn> rows;
    if (id) rows = store::where(&store::crdfrn::id_frn, *id);
    db.open<store::crdfrn>().forEach(rows, [&](qint64, const store::crdfrn& r) {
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

// Calls visit(cheque) for each pending cheque (its cashing or debit date empty), table order;
// only those rows are decoded.
template <class Row, class Visit>
void eachPending(const store::Table<Row>& cheques, QDate Row::*done, Visit&& visit) {
  const store::StoredField doneOn(cheques, done);
  cheques.forEachStored([&](qint64 row, const char* record) {
    if (doneOn.day(record) == 0) visit(row, cheques.decoded(record));
    return true;
  });
}

template <class Visit>
void eachCheque(store::Database& db, Party party, Visit&& visit) {
  if (party == Party::Client) {
    eachPending(
        db.open<store::chcln>(), &store::chcln::dtok_chcln, [&](qint64 row, const store::chcln& c) {
          visit(PendingCheque{row, c.num_chcln, c.mont_chcln, c.dtdb_chcln, 0, c.id_cln, {}});
        });
  } else {
    eachPending(
        db.open<store::chfrn>(), &store::chfrn::dtok_chfrn, [&](qint64 row, const store::chfrn& c) {
          visit(
              PendingCheque{row, c.num_chfrn, c.mont_chfrn, c.dtdb_chfrn, c.id_cpt, c.id_frn, {}});
        });
  }
}

// Each party's "CREDIT" minus "PAYEE" over the whole ledger, by the identifiers its rows name,
// folded on the stored bytes and kept with the ledger between blocks: a list opened again
// reads only the rows added since (a rewrite in place or a compaction folds it afresh).
struct LedgerCredits : store::detail::Storage::Derived {
  store::StoredKeys parties;
  // By party number: cents while amounts come in the stored form with two decimals; anything
  // else, and cents past the int64 range, in the party's exact sum.
  std::vector<std::int64_t> cents;
  std::vector<store::StoredSum> exact;
  store::Decimal credit(std::size_t n) const {
    store::StoredSum sum = exact[n];
    sum.addUnits(cents[n]);
    return sum.total();
  }
};

template <class Row>
LedgerCredits ledgerCredits(const store::Table<Row>& ledger, QString Row::*party) {
  const store::StoredField partyOf(ledger, party);
  const store::StoredField op(ledger, &Row::op);
  const store::StoredField mont(ledger, &Row::mont);
  const store::StoredText credit(kCredit);
  const store::StoredText paid(kPaid);
  const int decimals = mont.field().decimals;
  return ledger.template folded<LedgerCredits>(
      "treasury.credits", [&](LedgerCredits& kept, const char* record) {
        const bool isCredit = op.holds(record, credit);
        if (!isCredit && !op.holds(record, paid)) return;
        const std::size_t n = kept.parties.add(partyOf.text(record));
        if (n == kept.cents.size()) {
          kept.cents.push_back(0);
          kept.exact.emplace_back(decimals);
        }
        std::int64_t units = 0;
        std::int64_t sum = 0;
        if (decimals == 2 && mont.units(record, units) &&
            !__builtin_add_overflow(kept.cents[n], isCredit ? units : -units, &sum)) {
          kept.cents[n] = sum;
        } else {
          mont.addTo(kept.exact[n], record, !isCredit);
        }
      });
}

// A stored identifier as its row holds it.
QString idText(std::string_view id) {
  return store::fromCp1252(id.data(), static_cast<qsizetype>(id.size()));
}

}  // namespace

std::vector<PartyRow> partyRows(store::Database& db, Party party) {
  std::vector<PartyRow> rows;
  eachPartyRecord(db, party, [&](std::string_view id, auto&& name, bool placeholder) {
    if (!placeholder) rows.push_back({idText(id), name()});
  });
  return rows;
}

std::optional<PartyRow> partyById(store::Database& db, Party party, const QString& id) {
  std::optional<PartyRow> found;
  if (id.trimmed().isEmpty()) return found;
  const store::StoredText wanted(id);
  eachPartyRecord(db, party, [&](std::string_view rowId, auto&& name, bool) {
    if (!found && wanted.fits() && rowId == wanted.bytes()) found = PartyRow{idText(rowId), name()};
  });
  return found;
}

store::Decimal outstandingCredit(store::Database& db, Party party, const QString& id) {
  if (party == Party::Client) {
    return creditOf(db.open<store::crdcln>(), &store::crdcln::id_cln, id);
  }
  return creditOf(db.open<store::crdfrn>(), &store::crdfrn::id_frn, id);
}

bool hasLedgerRows(store::Database& db, Party party, const QString& id) {
  if (party == Party::Client) {
    return db.open<store::crdcln>().count(store::where(&store::crdcln::id_cln, id)) > 0;
  }
  return db.open<store::crdfrn>().count(store::where(&store::crdfrn::id_frn, id)) > 0;
}

std::vector<LedgerLine> ledgerOf(store::Database& db, Party party, const QString& id) {
  std::vector<LedgerLine> lines;
  eachLedgerRow(db, party, &id, [&](const QString&, const LedgerLine& l) { lines.push_back(l); });
  return lines;
}

std::vector<CreditLine> creditList(store::Database& db, Party party) {
  return db.read([&] {
    // Every party row in table order with its identifier's credit (0 when the ledger names it
    // nowhere); rows sharing an identifier show the same sum.
    const LedgerCredits credits =
        party == Party::Client ? ledgerCredits(db.open<store::crdcln>(), &store::crdcln::id_cln)
                               : ledgerCredits(db.open<store::crdfrn>(), &store::crdfrn::id_frn);
    std::vector<CreditLine> lines;
    eachPartyRecord(db, party, [&](std::string_view id, auto&& name, bool) {
      const std::size_t n = credits.parties.find(id);
      lines.push_back(
          {name().left(20), n == store::StoredKeys::npos ? store::Decimal() : credits.credit(n)});
    });
    return lines;
  });
}

std::vector<PendingCheque> pendingCheques(store::Database& db, Party party, const QString& id) {
  std::vector<PendingCheque> cheques;
  eachCheque(db, party, [&](const PendingCheque& c) {
    if (store::same(c.partyId, id)) cheques.push_back(c);
  });
  return cheques;
}

std::vector<PendingCheque> pendingChequeList(store::Database& db, Party party) {
  return db.read([&] {
    std::vector<PendingCheque> cheques;
    std::vector<std::size_t> partyOf;  // each cheque's party among `parties`
    store::StoredKeys parties;
    eachCheque(db, party, [&](const PendingCheque& c) {
      cheques.push_back(c);
      partyOf.push_back(parties.add(store::StoredText(c.partyId).bytes()));
    });
    // Only the names of the parties these cheques name are decoded; the first row of an
    // identifier gives its name.
    std::vector<std::optional<QString>> names(parties.size());
    eachPartyRecord(db, party, [&](std::string_view id, auto&& name, bool placeholder) {
      const std::size_t n = parties.find(id);
      if (n != store::StoredKeys::npos && !names[n] && !placeholder) names[n] = name();
    });
    std::vector<PendingCheque> listed;
    for (std::size_t i = 0; i < cheques.size(); ++i) {
      const auto& name = names[partyOf[i]];
      if (!name) continue;
      cheques[i].partyName = *name;
      listed.push_back(std::move(cheques[i]));
    }
    return listed;
  });
}

void removePlaceholderSuppliers(store::Database& db) {
  db.write([&] {
    db.open<store::frn>().deleteWhere(store::matching<store::frn>(
        [](const store::frn& f) { return store::isPlaceholderSupplier(f); }));
  });
}

}  // namespace treasury
