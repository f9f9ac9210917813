// The terminal front-end: the screen drawn with the terminal's characters.
#pragma once

#include "frontends/run/options.h"

namespace orbits {

// Runs the whole program and gives the process exit status.
int runTerminal(const Options& options);

}  // namespace orbits
