// The program's constants and its built-in catalogue of ten bodies.
#pragma once

#include "core/simulation.h"

namespace orbits {

// The start-up after the console start: constants, catalogue, masses in kg,
// the cleared pair forces.  Bodies 1..10 are filled whatever number of
// planets is chosen later.
void startUp(Simulation& sim);

// Body i's name as the screen shows it, code page 866, 8 characters filled
// out with blanks, for i in 1..10.
const char* catalogueBodyName(int body);
// Body i's name in English ("Sun", "Mercury" ... "Pluto"), for i in 1..10.
const char* englishBodyName(int body);
// The colour index the orbit plot passes for body i: 15 - 1.6 i rounded to
// the nearest integer (13, 12, 10, 9, 7, 5, 4, 2, 1, -1; the screen keeps
// the low four bits, so -1 shows as 15).
std::int16_t plotColour(int body);

}  // namespace orbits
