#include "app/windows.h"

#include "sales/ann_vnt.h"

namespace app {

void registerSalesWindows(shell::WindowRegistry& registry) {
  using shell::modalWindow;
  registry.add(QStringLiteral("ann_vnt"),
               modalWindow<sales::AnnVntWindow>(
                   QStringLiteral("Annulation_Vente"),
                   QStringLiteral("Sale cancellation: an open sale chosen by its number, its "
                                  "stock given back and its money answered")));
}

}  // namespace app
