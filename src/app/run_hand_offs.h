// The run's hand-off points, filled with what the run shows and the keys it
// obeys, and with the monitor a front-end watches the run by.
#pragma once

#include "app/run_monitor.h"
#include "program/program.h"

namespace orbits {

// Fills the run's hand-off points of program.sim with the operations of
// presentation/presentation.h; `monitor` (may be null) sees the run start
// and every step, just before the run keys are polled.
void connectRunHandOffs(Program& program, RunMonitor* monitor = nullptr);

}  // namespace orbits
