#include "app/windows.h"

#include "reference/art.h"
#include "reference/cln.h"
#include "reference/cpt.h"
#include "reference/dpt.h"
#include "reference/emp.h"
#include "reference/frn.h"
#include "reference/immo.h"
#include "reference/rpr.h"

namespace app {

void registerReferenceWindows(shell::WindowRegistry& registry) {
  registry.add(QStringLiteral("art"), shell::modal<reference::ArtWindow>());
  registry.add(QStringLiteral("dpt"), shell::modal<reference::DptWindow>());
  registry.add(QStringLiteral("cpt"), shell::modal<reference::CptWindow>());
  registry.add(QStringLiteral("cln"), shell::modal<reference::ClnWindow>());
  registry.add(QStringLiteral("frn"), shell::modal<reference::FrnWindow>());
  registry.add(QStringLiteral("emp"), shell::modal<reference::EmpWindow>());
  registry.add(QStringLiteral("rpr"), shell::modal<reference::RprWindow>());
  registry.add(QStringLiteral("immo"), shell::modal<reference::ImmoWindow>());
}

}  // namespace app
