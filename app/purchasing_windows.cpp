#include "app/windows.h"

#include "purchasing/ach.h"

namespace app {

void registerPurchasingWindows(shell::WindowRegistry& registry) {
  registry.add(QStringLiteral("ach"), shell::modal<purchasing::AchWindow>());
}

}  // namespace app
