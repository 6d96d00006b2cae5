#include "app/windows.h"

#include "purchasing/ach.h"
#include "purchasing/bcmd.h"
#include "purchasing/facture.h"
#include "purchasing/listbl.h"
#include "purchasing/pcefact.h"

namespace app {

void registerPurchasingWindows(shell::WindowRegistry& registry) {
  using shell::modalWindow;
  registry.add(QStringLiteral("ach"),
               modalWindow<purchasing::AchWindow>(
                   QStringLiteral("Achat"),
                   QStringLiteral("Purchase: a supplier's invoice or delivery note, its lines, "
                                  "fees and payment")));
  registry.add(QStringLiteral("listbl"),
               modalWindow<purchasing::ListblWindow>(
                   QStringLiteral("Facture non parvenus"),
                   QStringLiteral("Delivery notes awaiting their supplier's invoice, and the "
                                  "recording of that invoice")));
  registry.add(QStringLiteral("facture"),
               modalWindow<purchasing::FactureWindow>(
                   QStringLiteral("Factures d'achat"),
                   QStringLiteral("Purchase list: purchases found by number, supplier, date or "
                                  "part, reprinted with the picture of their document")));
  registry.add(QStringLiteral("pcefact"),
               modalWindow<purchasing::PcefactWindow>(
                   QStringLiteral("Recherche_pièce"),
                   QStringLiteral("Part statistics: bought, sold and in stock, the part's "
                                  "purchases and their reprint")));
  registry.add(QStringLiteral("bcmd"),
               modalWindow<purchasing::BcmdWindow>(
                   QStringLiteral("Bon de commande"),
                   QStringLiteral("Purchase orders to a supplier, stored line by line and "
                                  "printed")));
}

}  // namespace app
