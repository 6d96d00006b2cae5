#include "app/windows.h"

namespace app {

void registerAllWindows(shell::WindowRegistry& registry) {
  registerShellWindows(registry);
  registerReferenceWindows(registry);
  registerPurchasingWindows(registry);
  registerTreasuryWindows(registry);
}

}  // namespace app
