#pragma once

#include "shell/window_registry.h"

namespace sales {

// Adds the sales windows to the registry.
void registerWindows(shell::WindowRegistry& registry);

}  // namespace sales
