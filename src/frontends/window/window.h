// The desktop window front-end (where SDL is built in).
#pragma once

#include <optional>

#include "frontends/run/options.h"

namespace orbits {

// Runs the whole program in a window and gives the process exit status;
// nothing when no window could be opened and --frontend did not ask for
// one (the program has not started: another front-end may run it).
std::optional<int> runWindow(const Options& options);

}  // namespace orbits
