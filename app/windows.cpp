#include "app/windows.h"

namespace app {

void registerAllWindows(shell::WindowRegistry& registry) {
  registerShellWindows(registry);
  registerReferenceWindows(registry);
  registerPurchasingWindows(registry);
  registerSalesWindows(registry);
  registerInvoicingWindows(registry);
}

const QStringList& windowsNotBuiltYet() {
  static const QStringList names{
    QStringLiteral("absemp"), QStringLiteral("ann_ach"),
    QStringLiteral("bar"), QStringLiteral("bcmd"),
    QStringLiteral("boncam"), QStringLiteral("bonrpr"), QStringLiteral("cata"),
    QStringLiteral("chcln"), QStringLiteral("chfrn"),
    QStringLiteral("crdbnq"), QStringLiteral("crdcln"), QStringLiteral("crdfrn"),
    QStringLiteral("detcrdbnq"),
    QStringLiteral("facture"), QStringLiteral("fonds"),
    QStringLiteral("frs"), QStringLiteral("frscpt"), QStringLiteral("indis"),
    QStringLiteral("interdpt"), QStringLiteral("inv"), QStringLiteral("liscrdcln"),
    QStringLiteral("liscrdfrn"), QStringLiteral("listbl"), QStringLiteral("listchcln"),
    QStringLiteral("listchfrn"), QStringLiteral("listfrs"), QStringLiteral("om"),
    QStringLiteral("payemp"), QStringLiteral("payrpr"), QStringLiteral("pcefact"),
    QStringLiteral("premp"), QStringLiteral("prrpr"), QStringLiteral("rechpce"),
    QStringLiteral("rechpcenom"), QStringLiteral("reg"), QStringLiteral("regc"),
    QStringLiteral("rep"), QStringLiteral("repchcln"), QStringLiteral("repchfrn"),
    QStringLiteral("repcrdcln"), QStringLiteral("repcrdfrn"), QStringLiteral("reserve"),
    QStringLiteral("ret_ach"),
    QStringLiteral("stock"), QStringLiteral("stockf"), QStringLiteral("stocktot"), QStringLiteral("tva"),
    QStringLiteral("valcam"), QStringLiteral("valrpr"), QStringLiteral("virs"),
  };
  return names;
}

}  // namespace app
