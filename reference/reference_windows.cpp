/*
 * Registers the windows of this namespace under short text names, so that code holding the
 * registry can open one without including its header.
 */
#include "reference/reference_windows.h"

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

namespace reference {

// Touches nothing but the registry passed in. The names are lookup keys: renaming one here breaks
// any caller that still asks for the old name. A further window needs its header included above
// and one line here.
void registerWindows(shell::WindowRegistry& registry) {
  registry.add(QStringLiteral("art"), shell::modal<ArtWindow>());
  registry.add(QStringLiteral("dpt"), shell::modal<DptWindow>());
  registry.add(QStringLiteral("cpt"), shell::modal<CptWindow>());
  registry.add(QStringLiteral("cln"), shell::modal<ClnWindow>());
  registry.add(QStringLiteral("frn"), shell::modal<FrnWindow>());
  registry.add(QStringLiteral("emp"), shell::modal<EmpWindow>());
  registry.add(QStringLiteral("rpr"), shell::modal<RprWindow>());
  registry.add(QStringLiteral("immo"), shell::modal<ImmoWindow>());
  registry.add(QStringLiteral("cata"), shell::modal<CataWindow>());
  registry.add(QStringLiteral("bar"), shell::modal<BarWindow>());
  // No menu opens these; the registry can.
  registry.add(QStringLiteral("catatof"), shell::modal<CatatofWindow>());
  registry.add(QStringLiteral("art1"), shell::modal<Art1Window>());
}

}  // namespace reference
