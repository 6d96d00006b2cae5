/*
 * Ties each purchasing window class to the name by which the registry knows it, wrapped by
 * shell::modal; a further window needs its include and one more add() call here.
 */
#include "purchasing/purchasing_windows.h"

#include "purchasing/ach.h"
#include "purchasing/bcmd.h"
#include "purchasing/facture.h"
#include "purchasing/listbl.h"
#include "purchasing/pcefact.h"

namespace purchasing {

void registerWindows(shell::WindowRegistry& registry) {
  registry.add(QStringLiteral("ach"), shell::modal<AchWindow>());
  registry.add(QStringLiteral("listbl"), shell::modal<ListblWindow>());
  registry.add(QStringLiteral("facture"), shell::modal<FactureWindow>());
  registry.add(QStringLiteral("pcefact"), shell::modal<PcefactWindow>());
  registry.add(QStringLiteral("bcmd"), shell::modal<BcmdWindow>());
}

}  // namespace purchasing
