#include "app/windows.h"

#include "sales/ann_vnt.h"

namespace app {

void registerSalesWindows(shell::WindowRegistry& registry) {
  registry.add(QStringLiteral("ann_vnt"), shell::modal<sales::AnnVntWindow>());
}

}  // namespace app
