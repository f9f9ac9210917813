// The headless front-end: the keys from a script or standard input, the
// transcript on standard output, the dumps at the end.
#pragma once

#include "frontends/run/options.h"

namespace orbits {

// Runs the whole program and gives the process exit status.
int runHeadless(const Options& options);

}  // namespace orbits
