// One running program: the machine it runs on, its canvas and console, and
// the simulation data every step of the dialogue and the run works on.
#pragma once

#include "canvas/canvas.h"
#include "console/console.h"
#include "core/simulation.h"
#include "machine/machine.h"

namespace orbits {

struct Program {
  explicit Program(Machine& m) : machine(m), canvas(m), console(m, canvas) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Machine& machine;
  Canvas canvas;
  Console console;
  Simulation sim;
};

}  // namespace orbits
