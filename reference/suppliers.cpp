/*
 * Stores, changes and deletes suppliers, each operation returning a refusal or `std::nullopt` when
 * it went through. Tests that need only the typed values run first, outside the write; those that
 * read the tables run inside it, so that the check and the change belong to the same write. The
 * identifier and deletion tests are separate functions so that they can also be run alone, before
 * the user validates.
 */
#include "reference/suppliers.h"

#include "reference/table_help.h"
#include "store/keys.h"
#include "store/placeholder_supplier.h"
#include "store/text.h"

namespace reference {

namespace {

const QString kExists = QStringLiteral("Fournisseur déja existe");

// Shared by creation and change, which both call it when the identifier is empty after trimming.
Refusal blankId() {
  return nameRefusal(QStringLiteral("Attention"),
                     QStringLiteral("Identifiant du fournisseur obligatoire"));
}

}  // namespace

// A new identifier must be free as typed; a changed one, stored upper-cased, must not meet
// another supplier's once that is upper-cased too.
Verdict supplierIdTest(store::Database& db, Mode mode, const QString& typed,
                       const QString& loaded) {
  // Case counts here: with "f1" stored, a new "F1" is accepted.
  if (mode == Mode::New) {
    if (supplierIdTaken(db, typed)) return keyRefusal(QStringLiteral("Information"), kExists);
    return std::nullopt;
  }
  // The supplier's own rows are excluded through `loaded`, so "f1" can be changed to "F1" without
  // clashing with itself. Rows bearing the placeholder name do not count as a clash either.
  const bool clash =
      db.open<store::frn>()
          .locate(store::where(&store::frn::id_frn, store::Compare::EqualIgnoringCase, typed) &&
                  store::where(&store::frn::id_frn, store::Compare::NotEqual, loaded) &&
                  store::where(&store::frn::nom_frn, store::Compare::NotEqual,
                               store::kPlaceholderSupplier))
          .has_value();
  if (clash) return keyRefusal(QStringLiteral("Information"), kExists);
  return std::nullopt;
}

Verdict supplierNameTest(const QString& name) {
  // Compared in the form the name is stored in, so " nouveau " is refused as well.
  if (store::trimmedUpper(name) == store::kPlaceholderSupplier) {
    return nameRefusal(QStringLiteral("Attention"),
                       QStringLiteral("Le nom NOUVEAU est réservé aux achats"));
  }
  return std::nullopt;
}

bool supplierIdTaken(store::Database& db, const QString& id) {
  return db.open<store::frn>().locate(store::where(&store::frn::id_frn, id)).has_value();
}

Verdict storeSupplier(store::Database& db, const store::frn& supplier) {
  if (supplier.id_frn.trimmed().isEmpty()) return blankId();
  if (auto refused = supplierNameTest(supplier.nom_frn)) return refused;
  return db.write([&]() -> Verdict {
    if (auto refused = supplierIdTest(db, Mode::New, supplier.id_frn, {})) return refused;
    store::frn row = supplier;
    // Only the name is normalised; the identifier keeps its case and blanks until a later change
    // upper-cases it.
    row.nom_frn = store::trimmedUpper(supplier.nom_frn);
    db.open<store::frn>().append(row);
    return std::nullopt;
  });
}

Verdict changeSupplier(store::Database& db, const QString& oldId, const store::frn& edited) {
  if (edited.id_frn.trimmed().isEmpty()) return blankId();
  if (auto refused = supplierNameTest(edited.nom_frn)) return refused;
  return db.write([&]() -> Verdict {
    // Must precede the replacement: once two suppliers share an identifier, their rows can no
    // longer be told apart by it.
    if (auto refused = supplierIdTest(db, Mode::Change, edited.id_frn, oldId)) return refused;
    // Upper-cased but not trimmed. The same value goes to the supplier's rows and to `carryKey`,
    // which keeps both sides equal.
    const QString id = edited.id_frn.toUpper();
    db.open<store::frn>().replaceWhere(store::where(&store::frn::id_frn, oldId),
                                       [&](store::frn& f) {
                                         f.nom_frn = store::trimmedUpper(edited.nom_frn);
                                         f.adr_frn = edited.adr_frn;
                                         f.tel_frn = edited.tel_frn;
                                         f.rpr = edited.rpr;
                                         f.tel_rpr = edited.tel_rpr;
                                         f.id_frn = id;
                                       });
    // In the same write as the rows, since the linked tables find their supplier by this
    // identifier.
    store::carryKey(db, store::Key::Supplier, oldId, id);
    return std::nullopt;
  });
}

Verdict supplierDeletionTest(store::Database& db, const QString& id) {
  return db.read([&]() -> Verdict {
    // Either condition is enough to refuse; a credit of zero or below does not block the deletion.
    if (creditLeft(db.open<store::crdfrn>(), &store::crdfrn::id_frn, id) > 0 ||
        chequePending(db.open<store::chfrn>(), &store::chfrn::id_frn, &store::chfrn::dtok_chfrn,
                      id)) {
      return keyRefusal(QStringLiteral("Attention"),
                        QStringLiteral("Impossible de supprimer ce fournisseur il est actif"));
    }
    return std::nullopt;
  });
}

Verdict deleteSupplier(store::Database& db, const QString& id) {
  return db.write([&]() -> Verdict {
    // Tested again within the write, because a credit or cheque may have been added since the
    // window ran the test.
    if (auto refused = supplierDeletionTest(db, id)) return refused;
    db.open<store::frn>().deleteWhere(store::where(&store::frn::id_frn, id));
    return std::nullopt;
  });
}

}  // namespace reference
