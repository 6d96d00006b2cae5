#include "app/windows.h"

namespace app {

void registerAllWindows(shell::WindowRegistry& registry) {
  registerShellWindows(registry);
  registerReferenceWindows(registry);
  registerPurchasingWindows(registry);
  registerTreasuryWindows(registry);
}

const QStringList& windowsNotBuiltYet() {
  static const QStringList names{
    QStringLiteral("ann_ach"), QStringLiteral("ann_vnt"), QStringLiteral("bar"),
    QStringLiteral("bcmd"), QStringLiteral("bon"), QStringLiteral("boncam"),
    QStringLiteral("bonrpr"), QStringLiteral("cata"), QStringLiteral("compt"),
    QStringLiteral("factcam"), QStringLiteral("factcln"), QStringLiteral("factcompt"),
    QStringLiteral("factjour"), QStringLiteral("factrpr"), QStringLiteral("facture"),
    QStringLiteral("facturev"), QStringLiteral("indis"), QStringLiteral("interdpt"),
    QStringLiteral("listbl"), QStringLiteral("om"), QStringLiteral("pcefact"),
    QStringLiteral("rechpce"), QStringLiteral("rechpcenom"), QStringLiteral("rep"),
    QStringLiteral("reserve"), QStringLiteral("ret_ach"), QStringLiteral("ret_bon"),
    QStringLiteral("ret_vnt"), QStringLiteral("stock"), QStringLiteral("stockf"),
    QStringLiteral("stocktot"), QStringLiteral("valcam"), QStringLiteral("valrpr"),
    QStringLiteral("vnt"), QStringLiteral("vntrpr"),
  };
  return names;
}

}  // namespace app
