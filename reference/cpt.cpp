/*
 * Describes the account window as data for MasterFrame. The account number is proposed by
 * nextAccountId instead of being typed, and it is not among the editable boxes, so a change or
 * deletion finds its account by the loaded number. The lambdas convert between the boxes' text and
 * a store::cpt row.
 */
#include "reference/cpt.h"

#include "reference/member_binding.h"
#include "store/text.h"
#include "store/words.h"
#include "ui/environment.h"

namespace reference {

namespace {

Description accounts() {
  Description d;
  d.name = QStringLiteral("cpt");
  d.caption = QStringLiteral("Comptes");
  d.listLabel = QStringLiteral("Liste_Comptes");
  d.keyHeading = QStringLiteral("Identifiant");
  d.nameHeading = QStringLiteral("Compte");
  d.boxes = {
      {.name = QStringLiteral("id_cpt"),
       .label = QStringLiteral("Numéro compte......................"),
       .kind = Box::Kind::Number,
       .digits = 10},
      {.name = QStringLiteral("lib_cpt"),
       .label = QStringLiteral("Nom compte......................")},
      {.name = QStringLiteral("vnt_cpt"),
       .label = QStringLiteral("Type compte ......................"),
       .kind = Box::Kind::List,
       .choices = {store::kBankAccount, store::kCashAccount}},
  };
  d.chain = {
      {.box = QStringLiteral("lib_cpt"),
       .test = [](Mode mode, const Entry& e, const Loaded&) -> Verdict {
         // Tested for a new account only: in a change, the account's own name is already in the
         // table.
         if (mode == Mode::New &&
             accountNameTaken(ui::data(), e.value(QStringLiteral("lib_cpt")))) {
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
  d.list = listOf(&store::cpt::id_cpt, &store::cpt::lib_cpt);
  d.load = loadByKey(&store::cpt::id_cpt);
  d.nextKey = [] { return nextAccountId(ui::data()); };
  d.storeNew = [](const Entry& e) {
    store::cpt account = rowOf<store::cpt>(e);
    // Read before storing, because account.id_cpt may come back different. If 7 was shown and the
    // row was stored as 8, tellStoredKey receives 7 and 8.
    const qint64 shown = account.id_cpt;
    const Verdict verdict = storeAccount(ui::data(), account);
    // An empty verdict means the account was stored; after a refusal there is no stored number to
    // tell.
    if (!verdict) tellStoredKey(shown, account.id_cpt, QStringLiteral("Le compte"));
    return verdict;
  };
  d.storeChange = [](const Entry& e, const Loaded& loaded) {
    // The loaded key is text and the table's is a number: "12" becomes 12, and text that is no
    // number becomes 0.
    return changeAccount(ui::data(), loaded.row.key.toLongLong(), rowOf<store::cpt>(e));
  };
  d.remove = [](const Loaded& loaded) {
    return deleteAccount(ui::data(), loaded.row.key.toLongLong());
  };
  // No test is given here, so a refusal can only come from the verdict of deleteAccount.
  d.deletion = {.question = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CE COMPTE  ?")};
  return d;
}

}  // namespace

CptWindow::CptWindow(QWidget* parent) : MasterFrame(accounts(), parent) {}

}  // namespace reference
