// The parameter editor: a body's mass, position and velocity replaced by
// typed values, shown in display units before and after.
#pragma once

#include <string_view>

#include "program/program.h"

namespace orbits {

// One line for `body`: its name, its mass in Earth masses by "-######.###",
// then x, y (10^9 m), vx, vy (km/s) by `positionTemplate`, then a new line.
void printBodyRow(Program& program, int body, std::string_view positionTemplate);

}  // namespace orbits
