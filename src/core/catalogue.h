// The program's constants and its built-in catalogue of ten bodies.
#pragma once

#include "core/simulation.h"

namespace orbits {

// The start-up after the console start: constants, catalogue, masses in kg,
// the cleared pair forces.  Bodies 1..10 are filled whatever number of
// planets is chosen later.
void startUp(Simulation& sim);

}  // namespace orbits
