#include "reference/dpt.h"

#include "reference/member_binding.h"
#include "store/text.h"
#include "store/words.h"
#include "ui/environment.h"

namespace reference {

namespace {

Description depots() {
  Description d;
  d.name = QStringLiteral("dpt");
  d.caption = QStringLiteral("Dépôts");
  d.listLabel = QStringLiteral("Liste_Dépôts");
  d.keyHeading = QStringLiteral("Identifiant");
  d.nameHeading = QStringLiteral("DEPOT");
  d.boxes = {
      {.name = QStringLiteral("id_dpt"),
       .label = QStringLiteral("Numéro dépôt......................"),
       .kind = Box::Kind::Number,
       .digits = 10},
      {.name = QStringLiteral("lib_dpt"),
       .label = QStringLiteral("Nom dépôt......................")},
      {.name = QStringLiteral("adr_dpt"),
       .label = QStringLiteral("Adresse.............................."),
       .completes = false},
      {.name = QStringLiteral("tpe_dpt"),
       .label = QStringLiteral("Type dépôt......................"),
       .kind = Box::Kind::List,
       .choices = {QStringLiteral("FIXE"), QStringLiteral("MOBILE")}},
      {.name = QStringLiteral("vnt_dpt"),
       .label = QStringLiteral("Dépôt de vente......................"),
       .kind = Box::Kind::List,
       .choices = {store::kYes, QStringLiteral("NON")}},
  };
  d.chain = {
      {.box = QStringLiteral("lib_dpt"),
       .test = [](Mode mode, const Entry& e, const Loaded&) -> Verdict {
         if (mode == Mode::New && depotNameTaken(ui::data(), e.value(QStringLiteral("lib_dpt")))) {
           return nameRefusal(QStringLiteral("Attention"), kDepotTaken);
         }
         return std::nullopt;
       },
       .enables = {QStringLiteral("adr_dpt")}},
      {.box = QStringLiteral("adr_dpt"), .enables = {QStringLiteral("tpe_dpt")}},
      {.box = QStringLiteral("tpe_dpt"), .enables = {QStringLiteral("vnt_dpt")}},
      {.box = QStringLiteral("vnt_dpt"), .enables = {kValider}},
  };
  d.editable = {QStringLiteral("lib_dpt"), QStringLiteral("adr_dpt"), QStringLiteral("tpe_dpt"),
                QStringLiteral("vnt_dpt")};
  d.givenKey = QStringLiteral("id_dpt");
  d.notFound = QStringLiteral("Dépôt Introuvable");
  d.list = listOf(&store::dpt::id_dpt, &store::dpt::lib_dpt);
  d.load = loadByKey(&store::dpt::id_dpt);
  d.nextKey = [] { return nextDepotId(ui::data()); };
  d.storeNew = [](const Entry& e) {
    store::dpt depot = rowOf<store::dpt>(e);
    const qint64 shown = depot.id_dpt;
    const Verdict verdict = storeDepot(ui::data(), depot);
    if (!verdict) tellStoredKey(shown, depot.id_dpt, QStringLiteral("Le dépôt"));
    return verdict;
  };
  d.storeChange = [](const Entry& e, const Loaded& loaded) {
    return changeDepot(ui::data(), loaded.row.key.toLongLong(), rowOf<store::dpt>(e));
  };
  d.remove = [](const Loaded& loaded) {
    return deleteDepot(ui::data(), loaded.row.key.toLongLong());
  };
  d.deletion = {.question = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CE DEPOT  ?")};
  return d;
}

}  // namespace

DptWindow::DptWindow(QWidget* parent) : MasterFrame(depots(), parent) {}

}  // namespace reference
