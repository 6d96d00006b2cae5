/*
 * Runs the six subsystem registrations on one registry, so window names must differ across all of
 * them.
 */
#include "app/windows.h"

namespace app {

void registerAllWindows(shell::WindowRegistry& registry) {
  registerShellWindows(registry);
  registerReferenceWindows(registry);
  registerPurchasingWindows(registry);
  registerSalesWindows(registry);
  registerTreasuryWindows(registry);
  registerInvoicingWindows(registry);
}

}  // namespace app
