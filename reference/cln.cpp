/*
 * Describes the client window as data and leaves the running of it to MasterFrame. The lambdas
 * turn the boxes into a store::cln row and pass it to the client storing functions. The key kept
 * in Loaded names the client as it was before editing, which matters because the identifier itself
 * can be edited.
 */
#include "reference/cln.h"

#include "reference/member_binding.h"
#include "store/text.h"
#include "ui/environment.h"

namespace reference {

namespace {

Description clients() {
  Description d;
  d.name = QStringLiteral("cln");
  d.caption = QStringLiteral("Clients");
  d.listLabel = QStringLiteral("Liste_Clients");
  d.keyHeading = QStringLiteral("Identifiant");
  d.nameHeading = QStringLiteral("Nom");
  d.boxes = {
      {.name = QStringLiteral("id_cln"),
       .label = QStringLiteral("Id Client ......................"),
       .width = 20,
       .completes = false},
      {.name = QStringLiteral("nom_cln"),
       .label = QStringLiteral("Nom ...............................")},
      {.name = QStringLiteral("adr_cln"),
       .label = QStringLiteral("Adresse.............................."),
       .completes = false},
  };
  // The boxes open one after the other: an identifier that is filled in and free enables the name,
  // the name enables the address, and the address enables kValider.
  d.chain = {
      {.box = QStringLiteral("id_cln"),
       .test =
           [](Mode mode, const Entry& e, const Loaded& loaded) {
             return clientIdTest(ui::data(), mode, e.value(QStringLiteral("id_cln")),
                                 loaded.row.key);
           },
       .needsValue = true,
       .enables = {QStringLiteral("nom_cln")}},
      {.box = QStringLiteral("nom_cln"), .enables = {QStringLiteral("adr_cln")}},
      {.box = QStringLiteral("adr_cln"), .enables = {kValider}},
  };
  d.editable = {QStringLiteral("nom_cln"), QStringLiteral("adr_cln"), QStringLiteral("id_cln")};
  d.notFound = QStringLiteral("Client Introuvable");
  d.list = listOf(&store::cln::id_cln, &store::cln::nom_cln);
  d.load = loadByKey(&store::cln::id_cln);
  d.storeNew = [](const Entry& e) { return storeClient(ui::data(), rowOf<store::cln>(e)); };
  // Renaming C1 to C2 passes C1 as the loaded key and a row bearing C2; changeClient needs both to
  // find the old rows and carry the new identifier.
  d.storeChange = [](const Entry& e, const Loaded& loaded) {
    return changeClient(ui::data(), loaded.row.key, rowOf<store::cln>(e));
  };
  d.remove = [](const Loaded& loaded) { return deleteClient(ui::data(), loaded.row.key); };
  // The same test runs again inside deleteClient, whose answer is the one that counts.
  d.deletion = {
      .question = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CE CLIENT ?"),
      .test = [](const Loaded& loaded) { return clientDeletionTest(ui::data(), loaded.row.key); }};
  return d;
}

}  // namespace

ClnWindow::ClnWindow(QWidget* parent) : MasterFrame(clients(), parent) {}

}  // namespace reference
