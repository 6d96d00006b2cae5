#include "app/windows.h"

namespace app {

void registerAllWindows(shell::WindowRegistry& registry) {
  registerShellWindows(registry);
  registerReferenceWindows(registry);
  registerPurchasingWindows(registry);
}

const QStringList& windowsNotBuiltYet() {
  static const QStringList names{
    QStringLiteral("absemp"), QStringLiteral("ann_ach"), QStringLiteral("ann_vnt"),
    QStringLiteral("bar"), QStringLiteral("bon"),
    QStringLiteral("boncam"), QStringLiteral("bonrpr"), QStringLiteral("cata"),
    QStringLiteral("chcln"), QStringLiteral("chfrn"), QStringLiteral("compt"),
    QStringLiteral("crdbnq"), QStringLiteral("crdcln"), QStringLiteral("crdfrn"),
    QStringLiteral("detcrdbnq"), QStringLiteral("factcam"), QStringLiteral("factcln"),
    QStringLiteral("factcompt"), QStringLiteral("factjour"), QStringLiteral("factrpr"),
    QStringLiteral("facturev"), QStringLiteral("fonds"),
    QStringLiteral("frs"), QStringLiteral("frscpt"), QStringLiteral("indis"),
    QStringLiteral("interdpt"), QStringLiteral("inv"), QStringLiteral("liscrdcln"),
    QStringLiteral("liscrdfrn"), QStringLiteral("listchcln"),
    QStringLiteral("listchfrn"), QStringLiteral("listfrs"), QStringLiteral("om"),
    QStringLiteral("payemp"), QStringLiteral("payrpr"),
    QStringLiteral("premp"), QStringLiteral("prrpr"), QStringLiteral("rechpce"),
    QStringLiteral("rechpcenom"), QStringLiteral("reg"), QStringLiteral("regc"),
    QStringLiteral("rep"), QStringLiteral("repchcln"), QStringLiteral("repchfrn"),
    QStringLiteral("repcrdcln"), QStringLiteral("repcrdfrn"), QStringLiteral("reserve"),
    QStringLiteral("ret_ach"), QStringLiteral("ret_bon"), QStringLiteral("ret_vnt"),
    QStringLiteral("stock"), QStringLiteral("stockf"), QStringLiteral("stocktot"), QStringLiteral("tva"),
    QStringLiteral("valcam"), QStringLiteral("valrpr"), QStringLiteral("virs"),
    QStringLiteral("vnt"), QStringLiteral("vntrpr"),
  };
  return names;
}

}  // namespace app
