/*
 * Ties each treasury window's name to a factory for its class, so that the registry can open it by
 * name.
 */
#include "treasury/treasury_windows.h"

#include "treasury/crdbnq.h"
#include "treasury/detcrdbnq.h"
#include "treasury/fonds.h"
#include "treasury/frs.h"
#include "treasury/frscpt.h"
#include "treasury/listfrs.h"
#include "treasury/reg.h"
#include "treasury/regc.h"
#include "treasury/virs.h"

namespace treasury {

// Each class is given as a template argument, which is why its header is included above. The key
// repeats the name the window gives itself, as "reg", "regc" and "virs" do in their constructors;
// a new window needs both its include and its line here.
void registerWindows(shell::WindowRegistry& registry) {
  registry.add(QStringLiteral("fonds"), shell::modal<FondsWindow>());
  registry.add(QStringLiteral("virs"), shell::modal<VirsWindow>());
  registry.add(QStringLiteral("frs"), shell::modal<FrsWindow>());
  registry.add(QStringLiteral("frscpt"), shell::modal<FrscptWindow>());
  registry.add(QStringLiteral("listfrs"), shell::modal<ListfrsWindow>());
  registry.add(QStringLiteral("reg"), shell::modal<RegWindow>());
  registry.add(QStringLiteral("regc"), shell::modal<RegcWindow>());
  registry.add(QStringLiteral("crdbnq"), shell::modal<CrdbnqWindow>());
  registry.add(QStringLiteral("detcrdbnq"), shell::modal<DetcrdbnqWindow>());
}

}  // namespace treasury
