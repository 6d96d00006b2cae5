#include "app/windows.h"

#include "sales/ann_vnt.h"

namespace app {

void registerSalesWindows(shell::WindowRegistry& registry) {
  using shell::modalWindow;
  registry.add(QStringLiteral("ann_vnt"),
               modalWindow<sales::AnnVntWindow>(
                   QStringLiteral("Annulation_Vente"),
                   QStringLiteral("Cancels a whole sale: stock back to its depot, its cash, "
                                  "cheque and credit answered")));
}

}  // namespace app
