#pragma once

#include "shell/window_registry.h"

namespace reference {

// The master-data windows, each under its window name: "art", "dpt", "frn", "cln", "cpt",
// "emp", "rpr" and "immo".
void registerWindows(shell::WindowRegistry& registry);

}  // namespace reference
