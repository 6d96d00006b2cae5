#include "app/windows.h"

#include "reference/art.h"
#include "reference/art1.h"
#include "reference/bar.h"
#include "reference/cata.h"
#include "reference/catatof.h"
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
  registry.add(QStringLiteral("cata"), shell::modal<reference::CataWindow>());
  registry.add(QStringLiteral("bar"), shell::modal<reference::BarWindow>());
  // No menu opens these; the registry can.
  registry.add(QStringLiteral("catatof"), shell::modal<reference::CatatofWindow>());
  registry.add(QStringLiteral("art1"), shell::modal<reference::Art1Window>());
}

}  // namespace app
