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
    QStringLiteral("ann_vnt"),
    QStringLiteral("bon"),
    QStringLiteral("boncam"),
    QStringLiteral("bonrpr"),
    QStringLiteral("compt"),
    QStringLiteral("factcam"),
    QStringLiteral("factcln"),
    QStringLiteral("factcompt"),
    QStringLiteral("factjour"),
    QStringLiteral("factrpr"),
    QStringLiteral("facturev"),
    QStringLiteral("om"),
    QStringLiteral("ret_bon"),
    QStringLiteral("ret_vnt"),
    QStringLiteral("valcam"),
    QStringLiteral("valrpr"),
    QStringLiteral("vnt"), QStringLiteral("vntrpr"),
  };
  return names;
}

}  // namespace app
