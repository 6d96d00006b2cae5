#include "shell/data_reset.h"

#include <vector>

#include "store/error.h"
#include "store/tables.h"

namespace shell {

std::optional<QString> resetData(store::Database& db) {
  const QString nothingEmptied =
      QStringLiteral("Remise à zéro impossible : aucune table n'a été vidée.\n");
  return db.write([&]() -> std::optional<QString> {
    // Every table is had before the first is emptied, so a refusal leaves them all as they were.
    std::vector<store::Table<store::Record>> tables;
    for (const QString& name : store::resetTables()) {
      if (!db.exists(name)) {
        return nothingEmptied +
               QStringLiteral("La table « %1 » est absente du dossier de données.").arg(name);
      }
      try {
        tables.push_back(db.openRecords(name, store::OpenMode::Exclusive));
      } catch (const store::StoreError& e) {
        return nothingEmptied + e.message();
      }
    }
    for (auto& table : tables) table.clear();
    return std::nullopt;
  });
}

}  // namespace shell
