/*
 * Adds, changes and deletes depots, each in a single write that also holds its tests. A refusal
 * returns before any row is touched.
 */
#include "reference/depots.h"

#include <algorithm>

#include "reference/table_help.h"
#include "store/keys.h"
#include "store/text.h"

namespace reference {

const QString kDepotTaken = QStringLiteral("Dépôt déja saisie");

qint64 nextDepotId(store::Database& db) { return store::nextIdentifier(db, store::Key::Depot); }

bool depotNameTaken(store::Database& db, const QString& name) {
  return db.open<store::dpt>()
      .locate(store::where(&store::dpt::lib_dpt, store::Compare::EqualIgnoringCase, name))
      .has_value();
}

// The caller's depot is updated in place: once stored, it holds the number drawn here, whatever
// number it came with, and the trimmed, upper-cased name.
Verdict storeDepot(store::Database& db, store::dpt& depot) {
  return db.write([&]() -> Verdict {
    if (depotNameTaken(db, depot.lib_dpt))
      return nameRefusal(QStringLiteral("Attention"), kDepotTaken);
    depot.id_dpt = nextDepotId(db);
    depot.lib_dpt = store::trimmedUpper(depot.lib_dpt);
    db.open<store::dpt>().append(depot);
    return std::nullopt;
  });
}

Verdict changeDepot(store::Database& db, qint64 id, const store::dpt& edited) {
  return db.write([&]() -> Verdict {
    // The number is left out of the copied fields, so lots that refer to the depot by id_dpt stay
    // attached to it.
    db.open<store::dpt>().replaceWhere(store::where(&store::dpt::id_dpt, id), [&](store::dpt& d) {
      d.lib_dpt = store::trimmedUpper(edited.lib_dpt);
      d.adr_dpt = edited.adr_dpt;
      d.vnt_dpt = edited.vnt_dpt;
      d.tpe_dpt = edited.tpe_dpt;
    });
    return std::nullopt;
  });
}

Verdict deleteDepot(store::Database& db, qint64 id) {
  return db.write([&]() -> Verdict {
    auto lots = db.open<store::stk>();
    // Quantities are added over all the depot's lots: 5 and 0 give 5 and refuse, 0 and 0 give 0
    // and pass.
    if (lots.sum(&store::stk::qte, store::where(&store::stk::id_dpt, id)) > 0) {
      return keyRefusal(QStringLiteral("Attention"),
                        QStringLiteral("Opération impossible dépôt occupé"));
    }
    db.open<store::dpt>().deleteWhere(store::where(&store::dpt::id_dpt, id));
    // The used-up lots go with the depot, so that no lot names a depot that is gone.
    lots.deleteWhere(store::where(&store::stk::id_dpt, id));
    return std::nullopt;
  });
}

}  // namespace reference
