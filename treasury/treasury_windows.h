#pragma once

#include "shell/window_registry.h"

namespace treasury {

// The treasury windows, each under its window name: "fonds", "virs", "frs", "frscpt",
// "listfrs", "reg", "regc", "crdbnq", "detcrdbnq".
void registerWindows(shell::WindowRegistry& registry);

}  // namespace treasury
