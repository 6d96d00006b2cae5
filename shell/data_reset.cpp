#include "shell/data_reset.h"

#include <vector>

#include "store/error.h"
#include "store/tables.h"

namespace shell {

store::Verdict resetData(store::Database& db) {
  const QString nothingEmptied =
      QStringLiteral("Remise à zéro impossible : aucune table n'a été vidée.\n");
  return db.write([&]() -> store::Verdict {
    // Every table is had before the first is emptied, so a refusal leaves them all as they were.
    std::vector<store::Table<store::Record>> tables;
    for (const QString& name : store::resetTables()) {
      if (!db.exists(name)) {
        return store::warning(
            nothingEmptied +
            QStringLiteral("La table « %1 » est absente du dossier de données.").arg(name));
      }
      try {
        tables.push_back(db.openRecords(name, store::OpenMode::Exclusive));
      } catch (const store::StoreError& e) {
        return store::warning(nothingEmptied + e.message());
      }
    }
    for (auto& table : tables) table.clear();
    return std::nullopt;
  });
}

}  // namespace shell
