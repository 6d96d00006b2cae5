#include "app/windows.h"

#include "purchasing/ach.h"
#include "purchasing/bcmd.h"
#include "purchasing/facture.h"
#include "purchasing/listbl.h"
#include "purchasing/pcefact.h"

namespace app {

void registerPurchasingWindows(shell::WindowRegistry& registry) {
  registry.add(QStringLiteral("ach"), shell::modal<purchasing::AchWindow>());
  registry.add(QStringLiteral("listbl"), shell::modal<purchasing::ListblWindow>());
  registry.add(QStringLiteral("facture"), shell::modal<purchasing::FactureWindow>());
  registry.add(QStringLiteral("pcefact"), shell::modal<purchasing::PcefactWindow>());
  registry.add(QStringLiteral("bcmd"), shell::modal<purchasing::BcmdWindow>());
}

}  // namespace app
