#include "app/windows.h"

namespace app {

void registerAllWindows(shell::WindowRegistry& registry) {
  registerShellWindows(registry);
  registerReferenceWindows(registry);
  registerPurchasingWindows(registry);
  registerSalesWindows(registry);
  registerTreasuryWindows(registry);
}

const QStringList& windowsNotBuiltYet() {
  static const QStringList names{
    QStringLiteral("boncam"),
    QStringLiteral("bonrpr"),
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
  };
  return names;
}

}  // namespace app
