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
  registry.add(QStringLiteral("ach"), shell::modal<purchasing::AchWindow>());
  registry.add(QStringLiteral("rechpce"), shell::modal<purchasing::RechpceWindow>());
  registry.add(QStringLiteral("rechpcenom"), shell::modal<purchasing::RechpcenomWindow>());
  registry.add(QStringLiteral("stock"), shell::modal<purchasing::StockWindow>());
  registry.add(QStringLiteral("stocktot"), shell::modal<purchasing::StocktotWindow>());
  registry.add(QStringLiteral("reserve"), shell::modal<purchasing::ReserveWindow>());
  registry.add(QStringLiteral("stockf"), shell::modal<purchasing::StockfWindow>());
}

}  // namespace app
