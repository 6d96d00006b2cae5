#include "reference/cpt.h"

#include <algorithm>

#include "reference/table_help.h"
#include "shell/audit.h"
#include "store/cash_book.h"
#include "store/numbering.h"
#include "store/text.h"
#include "ui/environment.h"

namespace reference {

namespace {

const QString kTaken = QStringLiteral("Compte déja saisie");

store::cpt accountOf(const Entry& e) {
  return {e.value(QStringLiteral("id_cpt")).toLongLong(), e.value(QStringLiteral("lib_cpt")),
          e.value(QStringLiteral("vnt_cpt"))};
}

}  // namespace

qint64 nextAccountId(store::Database& db) {
  return db.read([&] {
    return std::max(
        {store::nextNumber(tableOf<store::cpt>(db, "cpt"), &store::cpt::id_cpt),
         store::nextNumber(tableOf<store::reg>(db, "reg"), &store::reg::id_cpt),
         store::nextNumber(tableOf<store::chfrn>(db, "chfrn"), &store::chfrn::id_cpt),
         store::nextNumber(tableOf<store::crdbnq>(db, "crdbnq"), &store::crdbnq::id_cpt),
         store::nextNumber(tableOf<store::detcrdbnq>(db, "detcrdbnq"), &store::detcrdbnq::id_cpt)});
  });
}

bool accountNameTaken(store::Database& db, const QString& name) {
  return tableOf<store::cpt>(db, "cpt")
      .locate(store::where(&store::cpt::lib_cpt, store::Compare::EqualIgnoringCase, name))
      .has_value();
}

Verdict storeAccount(store::Database& db, store::cpt& account) {
  return db.write([&]() -> Verdict {
    if (accountNameTaken(db, account.lib_cpt)) {
      return nameRefusal(QStringLiteral("Attention"), kTaken);
    }
    const QString typed = shell::auditName(account.lib_cpt);
    account.id_cpt = nextAccountId(db);
    account.lib_cpt = store::trimmedUpper(account.lib_cpt);
    tableOf<store::cpt>(db, "cpt").append(account);
    shell::appendAudit(db, QStringLiteral("Ajout compte : ") + typed);
    return std::nullopt;
  });
}

Verdict changeAccount(store::Database& db, qint64 id, const store::cpt& edited) {
  return db.write([&]() -> Verdict {
    tableOf<store::cpt>(db, "cpt").replaceWhere(store::where(&store::cpt::id_cpt, id),
                                                [&](store::cpt& c) {
                                                  c.lib_cpt = store::trimmedUpper(edited.lib_cpt);
                                                  c.vnt_cpt = edited.vnt_cpt;
                                                });
    return std::nullopt;
  });
}

Verdict deleteAccount(store::Database& db, qint64 id) {
  return db.write([&]() -> Verdict {
    if (store::accountBalance(tableOf<store::reg>(db, "reg"), id) > 0) {
      return Refusal{QStringLiteral("Attention"), QStringLiteral("Opération impossible compte actif")};
    }
    tableOf<store::cpt>(db, "cpt").deleteWhere(store::where(&store::cpt::id_cpt, id));
    return std::nullopt;
  });
}

namespace {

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
       .kind = Box::Kind::List, .choices = {QStringLiteral("BANQUE"), QStringLiteral("NUMERAIRE")}},
  };
  d.chain = {
      {.box = QStringLiteral("lib_cpt"),
       .test = [](Mode mode, const Entry& e, const Loaded&) -> Verdict {
         if (mode == Mode::New && accountNameTaken(ui::data(), e.value(QStringLiteral("lib_cpt")))) {
           return nameRefusal(QStringLiteral("Attention"), kTaken);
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
    tableOf<store::cpt>(ui::data(), "cpt").forEach({}, [&](qint64 i, const store::cpt& r) {
      rows.push_back({QString::number(r.id_cpt), r.lib_cpt, i});
      return true;
    });
    return rows;
  };
  d.load = [](const ListRow& row) -> std::optional<Entry> {
    const auto found = tableOf<store::cpt>(ui::data(), "cpt")
                           .locate(store::where(&store::cpt::id_cpt, row.key.toLongLong()));
    if (!found) return std::nullopt;
    return Entry{{QStringLiteral("id_cpt"), QString::number(found->id_cpt)},
                 {QStringLiteral("lib_cpt"), found->lib_cpt},
                 {QStringLiteral("vnt_cpt"), found->vnt_cpt}};
  };
  d.nextKey = [] { return nextAccountId(ui::data()); };
  d.storeNew = [](const Entry& e) {
    store::cpt account = accountOf(e);
    const qint64 shown = account.id_cpt;
    const Verdict verdict = storeAccount(ui::data(), account);
    if (!verdict) tellStoredKey(shown, account.id_cpt, QStringLiteral("Le compte"));
    return verdict;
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
