// The three front-ends.  Each runs the whole program, presents it its own
// way and returns the process exit status.
#pragma once

#include "frontends/common/options.h"

namespace orbits {

int runHeadless(const Options& options);
int runTerminal(const Options& options);
int runWindow(const Options& options);  // only where the window is built

// What the choice of front-end looks at.
struct Surroundings {
  bool windowBuilt = false;
  bool displayAvailable = false;  // DISPLAY or WAYLAND_DISPLAY is set
  bool inputTerminal = false;
  bool outputTerminal = false;
};
Surroundings lookAround(bool windowBuilt);

// Without --frontend: headless when standard input is not a terminal (it
// holds the keys), else the window when a display is available, else the
// terminal when standard output is one too, else headless.
FrontendKind chooseFrontend(const Surroundings& surroundings);

}  // namespace orbits
