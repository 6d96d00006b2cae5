#include "reference/frn.h"

#include "reference/member_binding.h"
#include "store/placeholder_supplier.h"
#include "store/text.h"
#include "ui/environment.h"

namespace reference {

namespace {

Description suppliers() {
  Description d;
  d.name = QStringLiteral("frn");
  d.caption = QStringLiteral("Fournisseurs");
  d.listLabel = QStringLiteral("Liste_Fournisseurs");
  d.keyHeading = QStringLiteral("Identifiant");
  d.nameHeading = QStringLiteral("Nom");
  d.boxes = {
      {.name = QStringLiteral("id_frn"),
       .label = QStringLiteral("Id Fournisseur ......................"),
       .width = 20},
      {.name = QStringLiteral("nom_frn"),
       .label = QStringLiteral("Nom ...............................")},
      {.name = QStringLiteral("adr_frn"),
       .label = QStringLiteral("Adresse.............................."),
       .completes = false},
      {.name = QStringLiteral("tel_frn"),
       .label = QStringLiteral("Tél ..............................."),
       .width = 20},
      {.name = QStringLiteral("rpr"),
       .label = QStringLiteral("Représentant ...............................")},
      {.name = QStringLiteral("tel_rpr"), .label = QStringLiteral("Tél"), .width = 20},
  };
  d.chain = {
      {.box = QStringLiteral("id_frn"),
       .test =
           [](Mode mode, const Entry& e, const Loaded& loaded) {
             return supplierIdTest(ui::data(), mode, e.value(QStringLiteral("id_frn")),
                                   loaded.row.key);
           },
       .needsValue = true,
       .enables = {QStringLiteral("nom_frn")}},
      {.box = QStringLiteral("nom_frn"),
       .test = [](Mode, const Entry& e,
                  const Loaded&) { return supplierNameTest(e.value(QStringLiteral("nom_frn"))); },
       .enables = {QStringLiteral("adr_frn")}},
      {.box = QStringLiteral("adr_frn"), .enables = {QStringLiteral("tel_frn")}},
      {.box = QStringLiteral("tel_frn"), .enables = {QStringLiteral("rpr")}},
      {.box = QStringLiteral("rpr"), .enables = {QStringLiteral("tel_rpr")}},
      {.box = QStringLiteral("tel_rpr"), .enables = {kValider}},
  };
  d.editable = {QStringLiteral("id_frn"),  QStringLiteral("nom_frn"), QStringLiteral("adr_frn"),
                QStringLiteral("tel_frn"), QStringLiteral("rpr"),     QStringLiteral("tel_rpr")};
  d.notFound = QStringLiteral("Fournisseur Introuvable");
  d.list = listOf<store::frn>(&store::frn::id_frn, &store::frn::nom_frn,
                              [](const store::frn& r) { return !store::isPlaceholderSupplier(r); });
  d.load = loadByKey(&store::frn::id_frn);
  d.storeNew = [](const Entry& e) { return storeSupplier(ui::data(), rowOf<store::frn>(e)); };
  d.storeChange = [](const Entry& e, const Loaded& loaded) {
    return changeSupplier(ui::data(), loaded.row.key, rowOf<store::frn>(e));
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
