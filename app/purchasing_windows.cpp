#include "app/windows.h"

#include "purchasing/ach.h"

namespace app {

void registerPurchasingWindows(shell::WindowRegistry& registry) {
  using shell::modalWindow;
  registry.add(QStringLiteral("ach"),
               modalWindow<purchasing::AchWindow>(
                   QStringLiteral("Achat"),
                   QStringLiteral("Purchase: a supplier's invoice or delivery note, its lines, "
                                  "fees and payment")));
}

}  // namespace app
