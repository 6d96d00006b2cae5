#include "reference/frn.h"

#include "reference/table_help.h"
#include "store/text.h"
#include "ui/environment.h"

namespace reference {

namespace {

store::frn supplierOf(const Entry& e) {
  return {e.value(QStringLiteral("id_frn")),  e.value(QStringLiteral("nom_frn")),
          e.value(QStringLiteral("adr_frn")), e.value(QStringLiteral("tel_frn")),
          e.value(QStringLiteral("rpr")),     e.value(QStringLiteral("tel_rpr"))};
}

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
         return supplierIdTest(ui::data(), mode, e.value(QStringLiteral("id_frn")), loaded.row.key);
       },
       .needsValue = true,
       .enables = {QStringLiteral("nom_frn")}},
      {.box = QStringLiteral("nom_frn"),
       .test = [](Mode, const Entry& e, const Loaded&) {
         return supplierNameTest(e.value(QStringLiteral("nom_frn")));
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
    ui::data().open<store::frn>().forEach({}, [&](qint64 i, const store::frn& r) {
      if (!store::same(r.nom_frn, kPlaceholderSupplier)) rows.push_back({r.id_frn, r.nom_frn, i});
      return true;
    });
    return rows;
  };
  // The very supplier clicked: its identifier exactly, case counting.
  d.load = [](const ListRow& row) -> std::optional<Entry> {
    const auto found =
        ui::data().open<store::frn>().locate(store::where(&store::frn::id_frn, row.key));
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
