#pragma once

#include "shell/window_registry.h"

namespace purchasing {

// The purchasing windows, each under its window name: "ach", "listbl", "facture", "pcefact", "bcmd".
void registerWindows(shell::WindowRegistry& registry);

}  // namespace purchasing
