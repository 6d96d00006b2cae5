#include "reference/cln.h"

#include "reference/table_help.h"
#include "shell/audit.h"
#include "store/text.h"
#include "ui/environment.h"

namespace reference {

namespace {

const QString kExists = QStringLiteral("Client déja existe");

Refusal blankId() {
  return nameRefusal(QStringLiteral("Attention"), QStringLiteral("Identifiant du client obligatoire"));
}

store::cln clientOf(const Entry& e) {
  return {e.value(QStringLiteral("id_cln")), e.value(QStringLiteral("nom_cln")),
          e.value(QStringLiteral("adr_cln"))};
}

// The key test of both modes: in a modification the loaded identifier itself is no clash.
Verdict idTest(store::Database& db, Mode mode, const QString& typed, const QString& loaded) {
  if (mode == Mode::Change && store::same(typed, loaded)) return std::nullopt;
  if (clientIdTaken(db, typed)) return keyRefusal(QStringLiteral("Information"), kExists);
  return std::nullopt;
}

}  // namespace

bool clientIdTaken(store::Database& db, const QString& id) {
  return tableOf<store::cln>(db, "cln").locate(store::where(&store::cln::id_cln, id)).has_value();
}

Verdict storeClient(store::Database& db, const store::cln& client) {
  if (client.id_cln.trimmed().isEmpty()) return blankId();
  return db.write([&]() -> Verdict {
    if (auto refused = idTest(db, Mode::New, client.id_cln, {})) return refused;
    store::cln row = client;
    row.nom_cln = store::trimmedUpper(client.nom_cln);
    tableOf<store::cln>(db, "cln").append(row);
    shell::appendAudit(db, QStringLiteral("Ajout client :") + shell::auditName(client.nom_cln));
    return std::nullopt;
  });
}

Verdict changeClient(store::Database& db, const QString& oldId, const store::cln& edited) {
  if (edited.id_cln.trimmed().isEmpty()) return blankId();
  return db.write([&]() -> Verdict {
    if (auto refused = idTest(db, Mode::Change, edited.id_cln, oldId)) return refused;
    const QString id = edited.id_cln;
    tableOf<store::cln>(db, "cln").replaceWhere(store::where(&store::cln::id_cln, oldId),
                                                [&](store::cln& c) {
                                                  c.nom_cln = store::trimmedUpper(edited.nom_cln);
                                                  c.adr_cln = edited.adr_cln;
                                                  c.id_cln = id;
                                                });
    carry(db, "crdcln", &store::crdcln::id_cln, oldId, id);
    carry(db, "chcln", &store::chcln::id_cln, oldId, id);
    carry(db, "vnt", &store::vnt::id_cln, oldId, id);
    // Pending vouchers follow too, or they could never be invoiced to this client again.
    carry(db, "bon", &store::bon::id_cln, oldId, id);
    return std::nullopt;
  });
}

Verdict clientDeletionTest(store::Database& db, const QString& id) {
  return db.read([&]() -> Verdict {
    if (creditLeft(tableOf<store::crdcln>(db, "crdcln"), &store::crdcln::id_cln, id) > 0 ||
        chequePending(tableOf<store::chcln>(db, "chcln"), &store::chcln::id_cln,
                      &store::chcln::dtok_chcln, id)) {
      return Refusal{QStringLiteral("Attention"),
                     QStringLiteral("Impossible de supprimer ce client il est actif")};
    }
    return std::nullopt;
  });
}

Verdict deleteClient(store::Database& db, const QString& id) {
  return db.write([&]() -> Verdict {
    if (auto refused = clientDeletionTest(db, id)) return refused;
    tableOf<store::cln>(db, "cln").deleteWhere(store::where(&store::cln::id_cln, id));
    return std::nullopt;
  });
}

namespace {

Description clients() {
  Description d;
  d.name = QStringLiteral("cln");
  d.caption = QStringLiteral("Clients");
  d.listLabel = QStringLiteral("Liste_Clients");
  d.keyHeading = QStringLiteral("Identifiant");
  d.nameHeading = QStringLiteral("Nom");
  d.boxes = {
      {.name = QStringLiteral("id_cln"), .label = QStringLiteral("Id Client ......................"),
       .width = 20, .completes = false},
      {.name = QStringLiteral("nom_cln"), .label = QStringLiteral("Nom ...............................")},
      {.name = QStringLiteral("adr_cln"), .label = QStringLiteral("Adresse.............................."),
       .completes = false},
  };
  d.chain = {
      {.box = QStringLiteral("id_cln"),
       .test = [](Mode mode, const Entry& e, const Loaded& loaded) {
         return idTest(ui::data(), mode, e.value(QStringLiteral("id_cln")), loaded.row.key);
       },
       .needsValue = true,
       .enables = {QStringLiteral("nom_cln")}},
      {.box = QStringLiteral("nom_cln"), .enables = {QStringLiteral("adr_cln")}},
      {.box = QStringLiteral("adr_cln"), .enables = {kValider}},
  };
  d.editable = {QStringLiteral("nom_cln"), QStringLiteral("adr_cln"), QStringLiteral("id_cln")};
  d.notFound = QStringLiteral("Client Introuvable");
  d.list = [] {
    std::vector<ListRow> rows;
    tableOf<store::cln>(ui::data(), "cln").forEach({}, [&](qint64 i, const store::cln& r) {
      rows.push_back({r.id_cln, r.nom_cln, i});
      return true;
    });
    return rows;
  };
  // The very client clicked: its identifier exactly, case counting.
  d.load = [](const ListRow& row) -> std::optional<Entry> {
    const auto found =
        tableOf<store::cln>(ui::data(), "cln").locate(store::where(&store::cln::id_cln, row.key));
    if (!found) return std::nullopt;
    return Entry{{QStringLiteral("id_cln"), found->id_cln},
                 {QStringLiteral("nom_cln"), found->nom_cln},
                 {QStringLiteral("adr_cln"), found->adr_cln}};
  };
  d.storeNew = [](const Entry& e) { return storeClient(ui::data(), clientOf(e)); };
  d.storeChange = [](const Entry& e, const Loaded& loaded) {
    return changeClient(ui::data(), loaded.row.key, clientOf(e));
  };
  d.remove = [](const Loaded& loaded) { return deleteClient(ui::data(), loaded.row.key); };
  d.deletion = {
      .question = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CE CLIENT ?"),
      .test = [](const Loaded& loaded) { return clientDeletionTest(ui::data(), loaded.row.key); }};
  return d;
}

}  // namespace

ClnWindow::ClnWindow(QWidget* parent) : MasterFrame(clients(), parent) {}

}  // namespace reference
