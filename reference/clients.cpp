/*
 * Checks and stores clients, whose identifier is typed by the user and may be changed later. A
 * test returns a refusal, or nothing when the work may go on. Each storing function runs its tests
 * itself, even if the window ran them as a box was left, because the tables may have changed
 * since. A changed identifier is carried to the tables that refer to it within the same write.
 */
#include "reference/clients.h"

#include "reference/table_help.h"
#include "shell/audit.h"
#include "store/keys.h"
#include "store/text.h"

namespace reference {

namespace {

const QString kExists = QStringLiteral("Client déja existe");

Refusal blankId() {
  return nameRefusal(QStringLiteral("Attention"),
                     QStringLiteral("Identifiant du client obligatoire"));
}

}  // namespace

// The key test of both modes: in a modification the loaded identifier itself is no clash.
Verdict clientIdTest(store::Database& db, Mode mode, const QString& typed, const QString& loaded) {
  // Without this, changing only the address of client C1 would be refused, since clientIdTaken
  // finds C1's own row.
  if (mode == Mode::Change && store::same(typed, loaded)) return std::nullopt;
  if (clientIdTaken(db, typed)) return keyRefusal(QStringLiteral("Information"), kExists);
  return std::nullopt;
}

bool clientIdTaken(store::Database& db, const QString& id) {
  return db.open<store::cln>().locate(store::where(&store::cln::id_cln, id)).has_value();
}

Verdict storeClient(store::Database& db, const store::cln& client) {
  if (client.id_cln.trimmed().isEmpty()) return blankId();
  return db.write([&]() -> Verdict {
    if (auto refused = clientIdTest(db, Mode::New, client.id_cln, {})) return refused;
    // The copy takes the upper-cased name while the audit row below still reads the name as typed.
    store::cln row = client;
    row.nom_cln = store::trimmedUpper(client.nom_cln);
    db.open<store::cln>().append(row);
    shell::appendAudit(db, QStringLiteral("Ajout client :") + shell::auditName(client.nom_cln));
    return std::nullopt;
  });
}

Verdict changeClient(store::Database& db, const QString& oldId, const store::cln& edited) {
  if (edited.id_cln.trimmed().isEmpty()) return blankId();
  return db.write([&]() -> Verdict {
    if (auto refused = clientIdTest(db, Mode::Change, edited.id_cln, oldId)) return refused;
    const QString id = edited.id_cln;
    db.open<store::cln>().replaceWhere(store::where(&store::cln::id_cln, oldId),
                                       [&](store::cln& c) {
                                         c.nom_cln = store::trimmedUpper(edited.nom_cln);
                                         c.adr_cln = edited.adr_cln;
                                         c.id_cln = id;
                                       });
    // Also called when the identifier is unchanged. It belongs to the same write as the row, so
    // that the client and the rows naming it change together.
    store::carryKey(db, store::Key::Client, oldId, id);
    return std::nullopt;
  });
}

Verdict clientDeletionTest(store::Database& db, const QString& id) {
  return db.read([&]() -> Verdict {
    // Either reason is enough. A client whose credit left is exactly 0 passes the first test, and
    // the cheques are then looked at.
    if (creditLeft(db.open<store::crdcln>(), &store::crdcln::id_cln, id) > 0 ||
        chequePending(db.open<store::chcln>(), &store::chcln::id_cln, &store::chcln::dtok_chcln,
                      id)) {
      return keyRefusal(QStringLiteral("Attention"),
                        QStringLiteral("Impossible de supprimer ce client il est actif"));
    }
    return std::nullopt;
  });
}

Verdict deleteClient(store::Database& db, const QString& id) {
  return db.write([&]() -> Verdict {
    // Tested within the write itself: credit may have been given since the window last asked.
    if (auto refused = clientDeletionTest(db, id)) return refused;
    db.open<store::cln>().deleteWhere(store::where(&store::cln::id_cln, id));
    return std::nullopt;
  });
}

}  // namespace reference
