/*
 * Registers the window class AnnVntWindow as a modal under "ann_vnt".
 */
#include "sales/sales_windows.h"

#include "sales/ann_vnt.h"

namespace sales {

void registerWindows(shell::WindowRegistry& registry) {
  registry.add(QStringLiteral("ann_vnt"), shell::modal<AnnVntWindow>());
}

}  // namespace sales
