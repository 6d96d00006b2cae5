/*
 * Joins stored purchases to supplier names for the lists and gathers the lines of one purchase for
 * a reprint. The list functions each run inside one db.read and walk `acht`, so their rows follow
 * its order. Two of them look names up in a SupplierNames built beforehand; purchaseRowsOfSupplier
 * instead fixes one supplier row first, so a purchase appears there at most once. The single
 * lookups return an empty result when the row is missing.
 */
#include "purchasing/purchase_rows.h"

#include <unordered_map>

#include "documents/part_lookup.h"
#include "store/text.h"

namespace purchasing {

namespace {

// Used both when filling and when searching names_: the two sides must trim alike, or "12  " would
// not find "12". Leading blanks still count.
QString idKey(const QString& id) { return store::trimmedRight(id).toString(); }

PurchaseRow rowOf(const store::acht& a, const QString& supplierName) {
  return {a.num_acht, a.mont_acht, a.date_acht, supplierName};
}

}  // namespace

SupplierNames::SupplierNames(const store::Table<store::frn>& suppliers) {
  suppliers.forEach({}, [&](qint64, const store::frn& f) {
    // The first row of an identifier creates its list and later ones append to it, so "7" and "7 "
    // end up as two names under one key.
    names_[idKey(f.id_frn)] << f.nom_frn;
    return true;
  });
}

const QStringList& SupplierNames::of(const QString& id) const {
  // The result is a reference, so the empty list has to outlive the call. The other references
  // point into names_ and last no longer than this object.
  static const QStringList kNone;
  const auto it = names_.constFind(idKey(id));
  return it == names_.cend() ? kNone : *it;
}

std::vector<PurchaseRow> purchaseRows(store::Database& db,
                                      const store::Filter<store::acht>& filter) {
  return db.read([&] {
    const SupplierNames names(db.open<store::frn>());
    std::vector<PurchaseRow> rows;
    db.open<store::acht>().forEach(filter, [&](qint64, const store::acht& a) {
      for (const QString& name : names.of(a.id_frn)) rows.push_back(rowOf(a, name));
      return true;
    });
    return rows;
  });
}

std::vector<PurchaseRow> purchaseRowsOfSupplier(store::Database& db, const QString& supplierName,
                                                const store::Filter<store::acht>& filter) {
  return db.read([&] {
    // The identifier and the name shown both come from the row found, not from the text passed in.
    const auto supplier =
        db.open<store::frn>().locate(store::where(&store::frn::nom_frn, supplierName));
    std::vector<PurchaseRow> rows;
    if (!supplier) return rows;
    db.open<store::acht>().forEach(store::where(&store::acht::id_frn, supplier->id_frn) && filter,
                                   [&](qint64, const store::acht& a) {
                                     rows.push_back(rowOf(a, supplier->nom_frn));
                                     return true;
                                   });
    return rows;
  });
}

std::vector<PurchaseRow> purchaseRowsWithPart(store::Database& db, const QString& code) {
  return db.read([&] {
    // How many lines of the part each purchase holds: the lines are matched on their stored
    // code, only the matching ones decoded.
    std::unordered_map<qint64, int> linesOf;
    db.open<store::detacht>().forEach(store::where(&store::detacht::cd_pce, code),
                                      [&](qint64, const store::detacht& l) {
                                        ++linesOf[l.num_acht];
                                        return true;
                                      });
    std::vector<PurchaseRow> rows;
    // Without a matching line, neither suppliers nor purchases are scanned.
    if (linesOf.empty()) return rows;
    const SupplierNames names(db.open<store::frn>());
    db.open<store::acht>().forEach({}, [&](qint64, const store::acht& a) {
      const auto it = linesOf.find(a.num_acht);
      if (it == linesOf.end()) return true;
      // Two lines of the part on a purchase whose identifier has two supplier rows give 2 × 2 = 4
      // rows.
      for (int i = 0; i < it->second; ++i) {
        for (const QString& name : names.of(a.id_frn)) rows.push_back(rowOf(a, name));
      }
      return true;
    });
    return rows;
  });
}

std::optional<PurchaseChoice> choosePurchase(store::Database& db, qint64 number) {
  const auto a = db.open<store::acht>().locate(store::where(&store::acht::num_acht, number));
  if (!a) return std::nullopt;
  // Filled by position: number, documentNumber and deliveryNote are all qint64, so a swap among
  // them would still compile.
  return PurchaseChoice{a->num_acht, a->id_frn, a->date_acht, a->numf,
                        a->datef,    a->bl,     a->mont_acht, a->tof};
}

QString supplierNameOf(store::Database& db, const QString& supplierId) {
  const auto f = db.open<store::frn>().locate(store::where(&store::frn::id_frn, supplierId));
  return f ? f->nom_frn : QString();
}

const store::Schema<fact>& fact::schema() {
  static const store::Schema<fact> s{
      store::number("qte", &fact::qte, 4),      store::number("pu", &fact::pu, 12, 2),
      store::number("rem", &fact::rem, 5, 2),   store::text("lib_pce", &fact::lib_pce, 60),
      store::text("cd_pce", &fact::cd_pce, 20),
  };
  return s;
}

store::Table<fact> purchaseExtract(store::Database& db, qint64 number) {
  auto extract = store::Table<fact>::inMemory(QStringLiteral("fact"));
  db.read([&] {
    const auto lines =
        db.open<store::detacht>().select(store::where(&store::detacht::num_acht, number));
    // The codes are collected first so that one PartsByCode serves every line of the purchase.
    std::vector<QString> codes;
    for (const auto& l : lines) codes.push_back(l.cd_pce);
    const documents::PartsByCode parts(db.open<store::pce>(), codes);
    for (const auto& l : lines) {
      if (const store::pce* part = parts.find(l.cd_pce)) {
        // Values follow the field order of `fact`. Quantity, price and discount come from the
        // purchase line, the name and code from the part as it is now.
        extract.append({l.qte, l.pu, l.rem, part->lib_pce, part->cd_pce});
      }
    }
  });
  return extract;
}

}  // namespace purchasing
