// The whole program from its command line: the options, the choice of
// front-end and the run in it.
#pragma once

namespace orbits {

// Gives the process exit status.  With `windowFirst` (the program started
// from the desktop, without a console) the window opens unless --frontend
// says otherwise, whatever standard input is.
int launch(int argc, char** argv, bool windowFirst = false);

}  // namespace orbits
