// Which front-end runs the program when --frontend does not say.
#pragma once

#include "frontends/run/options.h"

namespace orbits {

// What the choice of front-end looks at.
struct Surroundings {
  bool windowBuilt = false;
  bool displayAvailable = false;  // DISPLAY or WAYLAND_DISPLAY is set (on Windows, always)
  bool inputTerminal = false;
  bool outputTerminal = false;
};
Surroundings lookAround(bool windowBuilt);

// Without --frontend: headless when standard input is not a terminal (it
// holds the keys), else the window when a display is available, else the
// terminal when standard output is one too, else headless.
FrontendKind chooseFrontend(const Surroundings& surroundings);

}  // namespace orbits
