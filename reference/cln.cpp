#include "reference/cln.h"

#include "reference/table_help.h"
#include "store/text.h"
#include "ui/environment.h"

namespace reference {

namespace {

store::cln clientOf(const Entry& e) {
  return {e.value(QStringLiteral("id_cln")), e.value(QStringLiteral("nom_cln")),
          e.value(QStringLiteral("adr_cln"))};
}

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
         return clientIdTest(ui::data(), mode, e.value(QStringLiteral("id_cln")), loaded.row.key);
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
    ui::data().open<store::cln>().forEach({}, [&](qint64 i, const store::cln& r) {
      rows.push_back({r.id_cln, r.nom_cln, i});
      return true;
    });
    return rows;
  };
  // The very client clicked: its identifier exactly, case counting.
  d.load = [](const ListRow& row) -> std::optional<Entry> {
    const auto found =
        ui::data().open<store::cln>().locate(store::where(&store::cln::id_cln, row.key));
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
