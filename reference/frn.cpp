#include "reference/frn.h"

#include "reference/table_help.h"
#include "store/text.h"
#include "ui/environment.h"

namespace reference {

namespace {

const QString kExists = QStringLiteral("Fournisseur déja existe");

Refusal blankId() {
  return nameRefusal(QStringLiteral("Attention"),
                     QStringLiteral("Identifiant du fournisseur obligatoire"));
}

Verdict nameTest(const QString& name) {
  if (store::trimmedUpper(name) == kPlaceholderSupplier) {
    return nameRefusal(QStringLiteral("Attention"),
                       QStringLiteral("Le nom NOUVEAU est réservé aux achats"));
  }
  return std::nullopt;
}

store::frn supplierOf(const Entry& e) {
  return {e.value(QStringLiteral("id_frn")),  e.value(QStringLiteral("nom_frn")),
          e.value(QStringLiteral("adr_frn")), e.value(QStringLiteral("tel_frn")),
          e.value(QStringLiteral("rpr")),     e.value(QStringLiteral("tel_rpr"))};
}

// A new identifier must be free as typed; a changed one, stored upper-cased, must not meet
// another supplier's once that is upper-cased too.
Verdict idTest(store::Database& db, Mode mode, const QString& typed, const QString& loaded) {
  if (mode == Mode::New) {
    if (supplierIdTaken(db, typed)) return keyRefusal(QStringLiteral("Information"), kExists);
    return std::nullopt;
  }
  const bool clash =
      tableOf<store::frn>(db, "frn")
          .locate(
              store::where(&store::frn::id_frn, store::Compare::EqualIgnoringCase, typed) &&
              store::where(&store::frn::id_frn, store::Compare::NotEqual, loaded) &&
              store::where(&store::frn::nom_frn, store::Compare::NotEqual, kPlaceholderSupplier))
          .has_value();
  if (clash) return keyRefusal(QStringLiteral("Information"), kExists);
  return std::nullopt;
}

}  // namespace

bool supplierIdTaken(store::Database& db, const QString& id) {
  return tableOf<store::frn>(db, "frn").locate(store::where(&store::frn::id_frn, id)).has_value();
}

Verdict storeSupplier(store::Database& db, const store::frn& supplier) {
  if (supplier.id_frn.trimmed().isEmpty()) return blankId();
  if (auto refused = nameTest(supplier.nom_frn)) return refused;
  return db.write([&]() -> Verdict {
    if (auto refused = idTest(db, Mode::New, supplier.id_frn, {})) return refused;
    store::frn row = supplier;
    row.nom_frn = store::trimmedUpper(supplier.nom_frn);
    tableOf<store::frn>(db, "frn").append(row);
    return std::nullopt;
  });
}

Verdict changeSupplier(store::Database& db, const QString& oldId, const store::frn& edited) {
  if (edited.id_frn.trimmed().isEmpty()) return blankId();
  if (auto refused = nameTest(edited.nom_frn)) return refused;
  return db.write([&]() -> Verdict {
    if (auto refused = idTest(db, Mode::Change, edited.id_frn, oldId)) return refused;
    const QString id = edited.id_frn.toUpper();
    tableOf<store::frn>(db, "frn").replaceWhere(store::where(&store::frn::id_frn, oldId),
                                                [&](store::frn& f) {
                                                  f.nom_frn = store::trimmedUpper(edited.nom_frn);
                                                  f.adr_frn = edited.adr_frn;
                                                  f.tel_frn = edited.tel_frn;
                                                  f.rpr = edited.rpr;
                                                  f.tel_rpr = edited.tel_rpr;
                                                  f.id_frn = id;
                                                });
    carry(db, "crdfrn", &store::crdfrn::id_frn, oldId, id);
    carry(db, "chfrn", &store::chfrn::id_frn, oldId, id);
    carry(db, "acht", &store::acht::id_frn, oldId, id);
    return std::nullopt;
  });
}

Verdict supplierDeletionTest(store::Database& db, const QString& id) {
  return db.read([&]() -> Verdict {
    if (creditLeft(tableOf<store::crdfrn>(db, "crdfrn"), &store::crdfrn::id_frn, id) > 0 ||
        chequePending(tableOf<store::chfrn>(db, "chfrn"), &store::chfrn::id_frn,
                      &store::chfrn::dtok_chfrn, id)) {
      return Refusal{QStringLiteral("Attention"),
                     QStringLiteral("Impossible de supprimer ce fournisseur il est actif")};
    }
    return std::nullopt;
  });
}

Verdict deleteSupplier(store::Database& db, const QString& id) {
  return db.write([&]() -> Verdict {
    if (auto refused = supplierDeletionTest(db, id)) return refused;
    tableOf<store::frn>(db, "frn").deleteWhere(store::where(&store::frn::id_frn, id));
    return std::nullopt;
  });
}

namespace {

Description suppliers() {
  Description d;
  d.name = QStringLiteral("frn");
  d.caption = QStringLiteral("Fournisseurs");
  d.listLabel = QStringLiteral("Liste_Fournisseurs");
  d.keyHeading = QStringLiteral("Identifiant");
  d.nameHeading = QStringLiteral("Nom");
  d.boxes = {
      {.name = QStringLiteral("id_frn"), .label = QStringLiteral("Id Fournisseur ......................"),
       .width = 20},
      {.name = QStringLiteral("nom_frn"), .label = QStringLiteral("Nom ...............................")},
      {.name = QStringLiteral("adr_frn"), .label = QStringLiteral("Adresse.............................."),
       .completes = false},
      {.name = QStringLiteral("tel_frn"), .label = QStringLiteral("Tél ..............................."),
       .width = 20},
      {.name = QStringLiteral("rpr"), .label = QStringLiteral("Représentant ...............................")},
      {.name = QStringLiteral("tel_rpr"), .label = QStringLiteral("Tél"), .width = 20},
  };
  d.chain = {
      {.box = QStringLiteral("id_frn"),
       .test = [](Mode mode, const Entry& e, const Loaded& loaded) {
         return idTest(ui::data(), mode, e.value(QStringLiteral("id_frn")), loaded.row.key);
       },
       .needsValue = true,
       .enables = {QStringLiteral("nom_frn")}},
      {.box = QStringLiteral("nom_frn"),
       .test = [](Mode, const Entry& e, const Loaded&) {
         return nameTest(e.value(QStringLiteral("nom_frn")));
       },
       .enables = {QStringLiteral("adr_frn")}},
      {.box = QStringLiteral("adr_frn"), .enables = {QStringLiteral("tel_frn")}},
      {.box = QStringLiteral("tel_frn"), .enables = {QStringLiteral("rpr")}},
      {.box = QStringLiteral("rpr"), .enables = {QStringLiteral("tel_rpr")}},
      {.box = QStringLiteral("tel_rpr"), .enables = {kValider}},
  };
  d.editable = {QStringLiteral("id_frn"), QStringLiteral("nom_frn"), QStringLiteral("adr_frn"),
                QStringLiteral("tel_frn"), QStringLiteral("rpr"), QStringLiteral("tel_rpr")};
  d.notFound = QStringLiteral("Fournisseur Introuvable");
  d.list = [] {
    std::vector<ListRow> rows;
    tableOf<store::frn>(ui::data(), "frn").forEach({}, [&](qint64 i, const store::frn& r) {
      if (!store::same(r.nom_frn, kPlaceholderSupplier)) rows.push_back({r.id_frn, r.nom_frn, i});
      return true;
    });
    return rows;
  };
  // The very supplier clicked: its identifier exactly, case counting.
  d.load = [](const ListRow& row) -> std::optional<Entry> {
    const auto found =
        tableOf<store::frn>(ui::data(), "frn").locate(store::where(&store::frn::id_frn, row.key));
    if (!found) return std::nullopt;
    return Entry{{QStringLiteral("id_frn"), found->id_frn},   {QStringLiteral("nom_frn"), found->nom_frn},
                 {QStringLiteral("adr_frn"), found->adr_frn}, {QStringLiteral("tel_frn"), found->tel_frn},
                 {QStringLiteral("rpr"), found->rpr},         {QStringLiteral("tel_rpr"), found->tel_rpr}};
  };
  d.storeNew = [](const Entry& e) { return storeSupplier(ui::data(), supplierOf(e)); };
  d.storeChange = [](const Entry& e, const Loaded& loaded) {
    return changeSupplier(ui::data(), loaded.row.key, supplierOf(e));
  };
  d.remove = [](const Loaded& loaded) { return deleteSupplier(ui::data(), loaded.row.key); };
  d.deletion = {.question = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CE FOURNISSEUR ?"),
                .test = [](const Loaded& loaded) {
                  return supplierDeletionTest(ui::data(), loaded.row.key);
                }};
  return d;
}

}  // namespace

FrnWindow::FrnWindow(QWidget* parent) : MasterFrame(suppliers(), parent) {}

}  // namespace reference
