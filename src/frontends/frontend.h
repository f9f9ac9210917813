// The three front-ends.  Each runs the whole program, presents it its own
// way and returns the process exit status.
#pragma once

#include "frontends/options.h"

namespace orbits {

int runHeadless(const Options& options);
int runTerminal(const Options& options);
int runWindow(const Options& options);  // only where the window is built

// Without --frontend: the window when a display is available, else the
// terminal when standard input and output are terminals, else headless.
std::string chooseFrontend(bool windowBuilt);

}  // namespace orbits
