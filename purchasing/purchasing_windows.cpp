#include "purchasing/purchasing_windows.h"

#include "purchasing/ach.h"
#include "purchasing/rechpce.h"
#include "purchasing/rechpcenom.h"
#include "purchasing/reserve.h"
#include "purchasing/stock.h"
#include "purchasing/stockf.h"
#include "purchasing/stocktot.h"

namespace purchasing {

void registerWindows(shell::WindowRegistry& registry) {
  registry.add(QStringLiteral("ach"), shell::modal<AchWindow>());
  registry.add(QStringLiteral("rechpce"), shell::modal<RechpceWindow>());
  registry.add(QStringLiteral("rechpcenom"), shell::modal<RechpcenomWindow>());
  registry.add(QStringLiteral("stock"), shell::modal<StockWindow>());
  registry.add(QStringLiteral("stocktot"), shell::modal<StocktotWindow>());
  registry.add(QStringLiteral("reserve"), shell::modal<ReserveWindow>());
  registry.add(QStringLiteral("stockf"), shell::modal<StockfWindow>());
}

}  // namespace purchasing
