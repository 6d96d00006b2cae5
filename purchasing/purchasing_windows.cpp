#include "purchasing/purchasing_windows.h"

#include "purchasing/ach.h"

namespace purchasing {

void registerWindows(shell::WindowRegistry& registry) {
  registry.add(QStringLiteral("ach"), shell::modal<AchWindow>());
}

}  // namespace purchasing
