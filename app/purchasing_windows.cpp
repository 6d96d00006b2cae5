#include "app/windows.h"

#include "purchasing/ach.h"
#include "purchasing/ann_ach.h"
#include "purchasing/indis.h"
#include "purchasing/interdpt.h"
#include "purchasing/rep.h"
#include "purchasing/ret_ach.h"

namespace app {

void registerPurchasingWindows(shell::WindowRegistry& registry) {
  registry.add(QStringLiteral("ach"), shell::modal<purchasing::AchWindow>());
  registry.add(QStringLiteral("interdpt"), shell::modal<purchasing::InterdptWindow>());
  registry.add(QStringLiteral("indis"), shell::modal<purchasing::IndisWindow>());
  registry.add(QStringLiteral("rep"), shell::modal<purchasing::RepWindow>());
  registry.add(QStringLiteral("ann_ach"), shell::modal<purchasing::AnnAchWindow>());
  registry.add(QStringLiteral("ret_ach"), shell::modal<purchasing::RetAchWindow>());
}

}  // namespace app
