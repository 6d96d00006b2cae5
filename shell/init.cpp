#include "shell/init.h"

#include <vector>

#include "resources/resources.h"
#include "store/error.h"
#include "store/tables.h"
#include "ui/environment.h"
#include "ui/prompts.h"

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

InitWindow::InitWindow(QWidget* parent)
    : ui::Window(QStringLiteral("init"), QStringLiteral("Crédits clients"), parent) {
  setBackground(resources::picture(QStringLiteral("fond.bmp")));
  resize(420, 300);
}

void InitWindow::start() {
  try {
    if (const auto refused = resetData(ui::data())) {
      ui::prompts().tell(this, QStringLiteral("Avertissement"), *refused);
    }
  } catch (const store::StoreError& e) {
    ui::prompts().tell(this, QStringLiteral("Avertissement"), e.message());
  }
}

}  // namespace shell
