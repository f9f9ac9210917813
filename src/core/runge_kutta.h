// The classical fourth-order Runge-Kutta step and the run loop.
#pragma once

#include "core/simulation.h"

namespace orbits {

// One step of timeStep seconds over all 40 state entries; computes the
// derivative four times.  The clock (simTime) is left to the run loop.
// The arithmetic is chosen here, once a step: on the fast path (math_path.h)
// the step stores the same singles through the double arithmetic of
// derivatives_fast.h, or is replayed by the reference.
void stepRungeKutta(Simulation& sim);

// The step in the reference arithmetic, its derivatives included.
void stepRungeKuttaExactReference(Simulation& sim);

// The run's preparation: the state vector from the body table, the run
// summary, the plot window from the farthest body, the clock, and the plot
// screen in plot mode.
void prepareRun(Simulation& sim);

// The run: the preparation, then steps for ever.  It ends only by an
// exception from a hand-off point or from the arithmetic (a run-time error).
// A bodyCount outside 1..kMaxBodies throws std::invalid_argument.
[[noreturn]] void runSimulation(Simulation& sim);

}  // namespace orbits
