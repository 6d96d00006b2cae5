/*
 * Gathers the registration of the subsystems behind one call and keeps the list of window names
 * that count as not built. Program start calls registerAllWindows() once with the shell's
 * registry, before the first window is shown.
 */
#include "app/windows.h"

namespace app {

// The registry is passed by reference to each function in turn, so all of them fill the same one.
void registerAllWindows(shell::WindowRegistry& registry) {
  registerShellWindows(registry);
  registerReferenceWindows(registry);
  registerPurchasingWindows(registry);
}

const QStringList& windowsNotBuiltYet() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The names are compared as plain strings, so each must be spelt exactly like the key its
  // window is registered under.
  static const QStringList names{
    QStringLiteral("absemp"),
    QStringLiteral("ann_vnt"),
    QStringLiteral("bcmd"),
    QStringLiteral("bon"),
    QStringLiteral("boncam"),
    QStringLiteral("bonrpr"),
    QStringLiteral("chcln"), QStringLiteral("chfrn"), QStringLiteral("compt"),
    QStringLiteral("crdbnq"), QStringLiteral("crdcln"), QStringLiteral("crdfrn"),
    QStringLiteral("detcrdbnq"), QStringLiteral("factcam"), QStringLiteral("factcln"),
    QStringLiteral("factcompt"), QStringLiteral("factjour"), QStringLiteral("factrpr"),
    QStringLiteral("facture"), QStringLiteral("facturev"), QStringLiteral("fonds"),
    QStringLiteral("frs"), QStringLiteral("frscpt"),
    QStringLiteral("inv"), QStringLiteral("liscrdcln"),
    QStringLiteral("liscrdfrn"), QStringLiteral("listbl"), QStringLiteral("listchcln"),
    QStringLiteral("listchfrn"), QStringLiteral("listfrs"), QStringLiteral("om"),
    QStringLiteral("payemp"), QStringLiteral("payrpr"), QStringLiteral("pcefact"),
    QStringLiteral("premp"),
    QStringLiteral("prrpr"),
    QStringLiteral("reg"),
    QStringLiteral("regc"),
    QStringLiteral("repchcln"),
    QStringLiteral("repchfrn"),
    QStringLiteral("repcrdcln"),
    QStringLiteral("repcrdfrn"),
    QStringLiteral("ret_bon"),
    QStringLiteral("ret_vnt"),
    QStringLiteral("tva"),
    QStringLiteral("valcam"), QStringLiteral("valrpr"), QStringLiteral("virs"),
    QStringLiteral("vnt"), QStringLiteral("vntrpr"),
  };
  return names;
}

}  // namespace app
