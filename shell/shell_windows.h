#pragma once

#include "shell/window_registry.h"

namespace shell {

// The shell's windows: the main windows "parent" and "parentc" (shown maximised, left open
// for the rest of the run) and the search chooser "rech".
void registerWindows(WindowRegistry& registry);

}  // namespace shell
