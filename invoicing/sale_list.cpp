/*
 * Reads sales, their clients' names and their lines for the sales list and the reprint. The
 * listing functions return rows in sales table order, differing only in how they select sales: by
 * filter, by client name or by the start of a part code. chooseSale() and saleExtract() then
 * supply the head and the lines of one sale. Functions that combine several tables do so inside a
 * single db.read() call.
 */
#include "invoicing/sale_list.h"

#include <unordered_map>

#include "invoicing/voucher_sale.h"
#include "store/stored_field.h"
#include "store/text.h"

namespace invoicing {

namespace {

// Used both to store and to look up a name, so that "12" and "12  " meet under the same key.
// Leading blanks still count.
QString idKey(const QString& id) { return store::trimmedRight(id).toString(); }

SaleRow rowOf(const store::vnt& v, const QString& clientName) {
  return {v.num_vnt, v.mont_vnt, v.date_vnt, clientName};
}

}  // namespace

ClientNames::ClientNames(const store::Table<store::cln>& clients) {
  clients.forEach({}, [&](qint64, const store::cln& c) {
    const QString key = idKey(c.id_cln);
    // A key already present is not replaced, which is what makes the first client of a shared
    // identifier win.
    if (!key.trimmed().isEmpty() && !names_.contains(key)) names_.insert(key, c.nom_cln.trimmed());
    return true;
  });
}

// An unknown identifier gives an empty string, the default of QHash::value().
QString ClientNames::of(const QString& id) const { return names_.value(idKey(id)); }

std::vector<SaleRow> saleRows(store::Database& db, const store::Filter<store::vnt>& filter) {
  return db.read([&] {
    const ClientNames names(db.open<store::cln>());
    std::vector<SaleRow> rows;
    db.open<store::vnt>().forEach(filter, [&](qint64, const store::vnt& v) {
      rows.push_back(rowOf(v, names.of(v.id_cln)));
      return true;
    });
    return rows;
  });
}

std::vector<SaleRow> saleRowsOfClient(store::Database& db, const QString& clientName) {
  return db.read([&] {
    std::vector<SaleRow> rows;
    const auto client =
        db.open<store::cln>().locate(store::where(&store::cln::nom_cln, clientName));
    // A blank identifier would otherwise select the sales that have no registered client.
    if (!client || client->id_cln.trimmed().isEmpty()) return rows;
    // Named as every listing names a sale: by the first client of its identifier.
    const auto first =
        db.open<store::cln>().locate(store::where(&store::cln::id_cln, client->id_cln));
    // This name can differ from the one searched. If "Dupont" has identifier 12 but "Martin" comes
    // earlier with 12 too, the rows found for Dupont show Martin.
    const QString name = first ? first->nom_cln.trimmed() : QString();
    db.open<store::vnt>().forEach(store::where(&store::vnt::id_cln, client->id_cln),
                                  [&](qint64, const store::vnt& v) {
                                    rows.push_back(rowOf(v, name));
                                    return true;
                                  });
    return rows;
  });
}

std::vector<SaleRow> saleRowsWithPart(store::Database& db, const QString& typed) {
  std::vector<SaleRow> rows;
  const store::StoredText prefix(typed);
  if (!prefix.fits()) return rows;  // no stored code holds such a character
  return db.read([&] {
    auto lines = db.open<store::detvnt>();
    const store::StoredField code(lines, &store::detvnt::cd_pce);
    const store::StoredField number(lines, &store::detvnt::num_vnt);
    // How many matching lines each sale holds; only the sale number of a match is read.
    std::unordered_map<qint64, int> linesOf;
    lines.forEachStored([&](qint64, const char* record) {
      // A sale met for the first time starts at 0. With the prefix "AB", a sale 15 holding AB1,
      // AB20 and CD3 ends with a count of 2 and gives two rows below.
      if (code.text(record).starts_with(prefix.bytes())) ++linesOf[number.whole(record)];
      return true;
    });
    // Without a match neither the clients nor the sales need to be read.
    if (linesOf.empty()) return rows;
    const ClientNames names(db.open<store::cln>());
    // Walks the sales table rather than the map, whose order is unspecified, so the rows keep
    // table order. Matching lines whose number belongs to no sale add no row.
    db.open<store::vnt>().forEach({}, [&](qint64, const store::vnt& v) {
      const auto it = linesOf.find(v.num_vnt);
      if (it == linesOf.end()) return true;
      const QString name = names.of(v.id_cln);
      for (int i = 0; i < it->second; ++i) rows.push_back(rowOf(v, name));
      return true;
    });
    return rows;
  });
}

std::optional<SaleChoice> chooseSale(store::Database& db, qint64 number) {
  const auto v = db.open<store::vnt>().locate(store::where(&store::vnt::num_vnt, number));
  if (!v) return std::nullopt;
  return SaleChoice{v->num_vnt, v->mont_vnt, v->id_cln, v->date_vnt};
}

QString clientNameOf(store::Database& db, const QString& clientId) {
  // Stops a blank identifier from matching a client whose own identifier is blank.
  if (clientId.trimmed().isEmpty()) return {};
  const auto c = db.open<store::cln>().locate(store::where(&store::cln::id_cln, clientId));
  return c ? c->nom_cln.trimmed() : QString();
}

std::vector<SaleExtractLine> saleExtract(store::Database& db, qint64 number) {
  return db.read([&] {
    std::vector<SaleExtractLine> extract;
    std::unordered_map<QString, QString> names;  // part key -> name, filled from `pce` below
    db.open<store::detvnt>().forEach(store::where(&store::detvnt::num_vnt, number),
                                     [&](qint64, const store::detvnt& l) {
                                       extract.push_back({l.qte, l.pu, l.rem, l.bc, {}, l.cd_pce});
                                       // Repeated codes share one entry: "ab1 " and "AB1" both
                                       // become "AB1".
                                       names.emplace(store::trimmedUpper(l.cd_pce), QString());
                                       return true;
                                     });
    // The names are filled in after the lines are collected, so that one call serves all the
    // codes. A code it finds no part for keeps its blank name, and its line stays in the extract.
    namePartsOf(db.open<store::pce>(), names);
    for (auto& l : extract) l.lib_pce = names[store::trimmedUpper(l.cd_pce)];
    return extract;
  });
}

}  // namespace invoicing
