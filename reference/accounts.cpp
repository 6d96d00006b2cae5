/*
 * Adds, changes and deletes the cash and bank accounts. Each operation runs its test and its
 * writing inside one `db.write`, so the rows tested are the rows then written. An empty verdict
 * means the operation went through; a filled one carries the message to show.
 */
#include "reference/accounts.h"

#include <algorithm>

#include "reference/table_help.h"
#include "shell/audit.h"
#include "store/cash_book.h"
#include "store/keys.h"
#include "store/text.h"

namespace reference {

const QString kAccountTaken = QStringLiteral("Compte déja saisie");

qint64 nextAccountId(store::Database& db) { return store::nextIdentifier(db, store::Key::Account); }

bool accountNameTaken(store::Database& db, const QString& name) {
  return db.open<store::cpt>()
      .locate(store::where(&store::cpt::lib_cpt, store::Compare::EqualIgnoringCase, name))
      .has_value();
}

Verdict storeAccount(store::Database& db, store::cpt& account) {
  return db.write([&]() -> Verdict {
    if (accountNameTaken(db, account.lib_cpt)) {
      return nameRefusal(QStringLiteral("Attention"), kAccountTaken);
    }
    // Taken before the name is upper-cased below, since the audit row keeps it as typed.
    const QString typed = shell::auditName(account.lib_cpt);
    account.id_cpt = nextAccountId(db);
    account.lib_cpt = store::trimmedUpper(account.lib_cpt);
    db.open<store::cpt>().append(account);
    shell::appendAudit(db, QStringLiteral("Ajout compte : ") + typed);
    return std::nullopt;
  });
}

Verdict changeAccount(store::Database& db, qint64 id, const store::cpt& edited) {
  return db.write([&]() -> Verdict {
    db.open<store::cpt>().replaceWhere(store::where(&store::cpt::id_cpt, id), [&](store::cpt& c) {
      // The identifier is left alone, so cash-book rows still point to the account after a
      // renaming.
      c.lib_cpt = store::trimmedUpper(edited.lib_cpt);
      c.vnt_cpt = edited.vnt_cpt;
    });
    return std::nullopt;
  });
}

Verdict deleteAccount(store::Database& db, qint64 id) {
  return db.write([&]() -> Verdict {
    // Only a balance above zero blocks the deletion: 50 is refused, 0 or −50 is not.
    if (store::accountBalance(db.open<store::reg>(), id) > 0) {
      return keyRefusal(QStringLiteral("Attention"),
                        QStringLiteral("Opération impossible compte actif"));
    }
    db.open<store::cpt>().deleteWhere(store::where(&store::cpt::id_cpt, id));
    return std::nullopt;
  });
}

}  // namespace reference
