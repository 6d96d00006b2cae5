#include "app/windows.h"

#include "purchasing/ach.h"
#include "purchasing/rechpce.h"
#include "purchasing/rechpcenom.h"
#include "purchasing/reserve.h"
#include "purchasing/stock.h"
#include "purchasing/stockf.h"
#include "purchasing/stocktot.h"

namespace app {

void registerPurchasingWindows(shell::WindowRegistry& registry) {
  using shell::modalWindow;
  registry.add(QStringLiteral("ach"),
               modalWindow<purchasing::AchWindow>(
                   QStringLiteral("Achat"),
                   QStringLiteral("Purchase: a supplier's invoice or delivery note, its lines, "
                                  "fees and payment")));
  registry.add(QStringLiteral("rechpce"),
               modalWindow<purchasing::RechpceWindow>(
                   QStringLiteral("Rechercher_pièces"),
                   QStringLiteral("Look-up of a part by reference or barcode: stock, price, photo")));
  registry.add(QStringLiteral("rechpcenom"),
               modalWindow<purchasing::RechpcenomWindow>(
                   QStringLiteral("Rechercher_pièces"),
                   QStringLiteral("Look-up of the parts of one name: stock, price, photo")));
  registry.add(QStringLiteral("stock"),
               modalWindow<purchasing::StockWindow>(
                   QStringLiteral("Stock_Par_Dépôt"),
                   QStringLiteral("Print of the lots of one depot holding stock")));
  registry.add(QStringLiteral("stocktot"),
               modalWindow<purchasing::StocktotWindow>(
                   QStringLiteral("Stock_Total"),
                   QStringLiteral("Print of the lots of every depot holding stock")));
  registry.add(QStringLiteral("reserve"),
               modalWindow<purchasing::ReserveWindow>(
                   QStringLiteral("Réserve"),
                   QStringLiteral("Print of the parts whose total stock is below their minimum")));
  registry.add(QStringLiteral("stockf"),
               modalWindow<purchasing::StockfWindow>(
                   QStringLiteral("Stock_Par_Photo"),
                   QStringLiteral("Photo pages of the parts of one name, at their purchase price")));
}

}  // namespace app
