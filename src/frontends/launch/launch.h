// The whole program from its command line: the options, the choice of
// front-end and the run in it.
#pragma once

namespace orbits {

// Gives the process exit status.
int launch(int argc, char** argv);

}  // namespace orbits
