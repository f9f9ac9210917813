// The program entry: console start, the constants and the catalogue, then the
// start-up questions and whatever follows them, until the program ends.
#pragma once

#include "app/run_monitor.h"
#include "machine/machine.h"
#include "machine/program_end.h"

namespace orbits {

// Runs the whole program on `machine` (on the calling thread) and returns
// how it ended.  The screen model is left as the end leaves it: the start-up
// screen restored when the screen mode was ever switched.  `monitor` (may be
// null) sees the run start and every step.
ProgramOutcome runProgram(Machine& machine, RunMonitor* monitor = nullptr);

}  // namespace orbits
