#include "app/windows.h"

#include "treasury/crdbnq.h"
#include "treasury/detcrdbnq.h"
#include "treasury/fonds.h"
#include "treasury/frs.h"
#include "treasury/frscpt.h"
#include "treasury/listfrs.h"
#include "treasury/reg.h"
#include "treasury/regc.h"
#include "treasury/virs.h"

namespace app {

void registerTreasuryWindows(shell::WindowRegistry& registry) {
  registry.add(QStringLiteral("fonds"), shell::modal<treasury::FondsWindow>());
  registry.add(QStringLiteral("virs"), shell::modal<treasury::VirsWindow>());
  registry.add(QStringLiteral("frs"), shell::modal<treasury::FrsWindow>());
  registry.add(QStringLiteral("frscpt"), shell::modal<treasury::FrscptWindow>());
  registry.add(QStringLiteral("listfrs"), shell::modal<treasury::ListfrsWindow>());
  registry.add(QStringLiteral("reg"), shell::modal<treasury::RegWindow>());
  registry.add(QStringLiteral("regc"), shell::modal<treasury::RegcWindow>());
  registry.add(QStringLiteral("crdbnq"), shell::modal<treasury::CrdbnqWindow>());
  registry.add(QStringLiteral("detcrdbnq"), shell::modal<treasury::DetcrdbnqWindow>());
}

}  // namespace app
