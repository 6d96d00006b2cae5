#include "purchasing/purchasing_windows.h"

#include "purchasing/ach.h"
#include "purchasing/ann_ach.h"
#include "purchasing/rep.h"
#include "purchasing/ret_ach.h"

namespace purchasing {

void registerWindows(shell::WindowRegistry& registry) {
  registry.add(QStringLiteral("ach"), shell::modal<AchWindow>());
  registry.add(QStringLiteral("rep"), shell::modal<RepWindow>());
  registry.add(QStringLiteral("ann_ach"), shell::modal<AnnAchWindow>());
  registry.add(QStringLiteral("ret_ach"), shell::modal<RetAchWindow>());
}

}  // namespace purchasing
