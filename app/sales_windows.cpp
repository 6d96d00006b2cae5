#include "app/windows.h"

#include "sales/ann_vnt.h"
#include "sales/bon.h"
#include "sales/compt.h"

namespace app {

void registerSalesWindows(shell::WindowRegistry& registry) {
  using shell::modalWindow;
  registry.add(QStringLiteral("ann_vnt"),
               modalWindow<sales::AnnVntWindow>(
                   QStringLiteral("Annulation_Vente"),
                   QStringLiteral("Sale cancellation: an open sale chosen by its number, its "
                                  "stock given back and its money answered")));
  registry.add(QStringLiteral("compt"),
               modalWindow<sales::ComptWindow>(
                   QStringLiteral("Comptoire"),
                   QStringLiteral("Counter sale: the parts a walk-in customer takes from the "
                                  "seller's depot, stored as a counter voucher and printed")));
  registry.add(QStringLiteral("bon"),
               modalWindow<sales::BonWindow>(
                   QStringLiteral("Bon_Crédit"),
                   QStringLiteral("Client voucher: parts a registered client takes on account "
                                  "from the seller's depot, with the client's order number")));
}

}  // namespace app
