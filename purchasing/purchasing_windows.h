#pragma once

#include "shell/window_registry.h"

namespace purchasing {

// The purchasing windows, each under its window name: "ach", "rep", "ann_ach", "ret_ach".
void registerWindows(shell::WindowRegistry& registry);

}  // namespace purchasing
