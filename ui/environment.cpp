/*
 * Holds the application's one pointer to the open data folder, not owned here, and reapplies the
 * regional settings.
 */
#include "ui/environment.h"

#include <QLocale>

#include "store/error.h"

namespace ui {

namespace {
store::Database* gData = nullptr;
}  // namespace

store::Database& data() {
  if (!gData) throw store::StoreError(QStringLiteral("Aucun dossier de données n'est ouvert."));
  return *gData;
}

bool hasData() { return gData != nullptr; }

void setData(store::Database* database) { gData = database; }

void applyEnvironment() { QLocale::setDefault(QLocale::system()); }

void openingStep() {
  // Opening a window must also work with no data folder installed, where data() would throw.
  if (gData) gData->closeAllKeepingAside();
  applyEnvironment();
}

}  // namespace ui
