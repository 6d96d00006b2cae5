#include "reference/cpt.h"

#include "reference/table_help.h"
#include "store/words.h"
#include "store/text.h"
#include "ui/environment.h"

namespace reference {

namespace {

store::cpt accountOf(const Entry& e) {
  return {e.value(QStringLiteral("id_cpt")).toLongLong(), e.value(QStringLiteral("lib_cpt")),
          e.value(QStringLiteral("vnt_cpt"))};
}

Description accounts() {
  Description d;
  d.name = QStringLiteral("cpt");
  d.caption = QStringLiteral("Comptes");
  d.listLabel = QStringLiteral("Liste_Comptes");
  d.keyHeading = QStringLiteral("Identifiant");
  d.nameHeading = QStringLiteral("Compte");
  d.boxes = {
      {.name = QStringLiteral("id_cpt"), .label = QStringLiteral("Numéro compte......................"),
       .kind = Box::Kind::Number, .digits = 10},
      {.name = QStringLiteral("lib_cpt"), .label = QStringLiteral("Nom compte......................")},
      {.name = QStringLiteral("vnt_cpt"), .label = QStringLiteral("Type compte ......................"),
       .kind = Box::Kind::List, .choices = {store::kBankAccount, store::kCashAccount}},
  };
  d.chain = {
      {.box = QStringLiteral("lib_cpt"),
       .test = [](Mode mode, const Entry& e, const Loaded&) -> Verdict {
         if (mode == Mode::New && accountNameTaken(ui::data(), e.value(QStringLiteral("lib_cpt")))) {
           return nameRefusal(QStringLiteral("Attention"), kAccountTaken);
         }
         return std::nullopt;
       },
       .enables = {QStringLiteral("vnt_cpt")}},
      {.box = QStringLiteral("vnt_cpt"), .enables = {kValider}},
  };
  d.editable = {QStringLiteral("lib_cpt"), QStringLiteral("vnt_cpt")};
  d.givenKey = QStringLiteral("id_cpt");
  d.notFound = QStringLiteral("Compte Introuvable");
  d.list = [] {
    std::vector<ListRow> rows;
    ui::data().open<store::cpt>().forEach({}, [&](qint64 i, const store::cpt& r) {
      rows.push_back({QString::number(r.id_cpt), r.lib_cpt, i});
      return true;
    });
    return rows;
  };
  d.load = [](const ListRow& row) -> std::optional<Entry> {
    const auto found = ui::data().open<store::cpt>()
                           .locate(store::where(&store::cpt::id_cpt, row.key.toLongLong()));
    if (!found) return std::nullopt;
    return Entry{{QStringLiteral("id_cpt"), QString::number(found->id_cpt)},
                 {QStringLiteral("lib_cpt"), found->lib_cpt},
                 {QStringLiteral("vnt_cpt"), found->vnt_cpt}};
  };
  d.nextKey = [] { return nextAccountId(ui::data()); };
  d.storeNew = [](const Entry& e) {
    store::cpt account = accountOf(e);
    return storeAccount(ui::data(), account);
  };
  d.storeChange = [](const Entry& e, const Loaded& loaded) {
    return changeAccount(ui::data(), loaded.row.key.toLongLong(), accountOf(e));
  };
  d.remove = [](const Loaded& loaded) {
    return deleteAccount(ui::data(), loaded.row.key.toLongLong());
  };
  d.deletion = {.question = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CE COMPTE  ?")};
  return d;
}

}  // namespace

CptWindow::CptWindow(QWidget* parent) : MasterFrame(accounts(), parent) {}

}  // namespace reference
