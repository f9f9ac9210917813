// The web page's front-end (only in the web build).
#pragma once

#include "frontends/run/options.h"

namespace orbits {

// Runs the program on the page and gives the exit status the headless
// front-end would.
int runWeb(const Options& options);
// Tells the page that the program has ended with `status`.
void webEnded(int status);

}  // namespace orbits
