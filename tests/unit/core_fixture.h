// A simulation filled by the start-up, with a run of the first `bodyCount`
// catalogue bodies prepared (state vector, window, clock).
#pragma once

#include <cstdint>

#include "core/catalogue.h"
#include "core/derivatives.h"
#include "core/fast/derivatives_fast.h"
#include "core/math_path.h"
#include "core/runge_kutta.h"
#include "core/simulation.h"

namespace orbits::testing {

inline constexpr float kTwoDays = 172800;

inline Simulation startedSimulation(int bodyCount) {
  Simulation sim;
  startUp(sim);
  sim.bodyCount = static_cast<std::int16_t>(bodyCount);
  sim.planetCount = static_cast<std::int16_t>(bodyCount - 1);
  sim.timeStep = kTwoDays;
  return sim;
}

inline Simulation preparedRun(int bodyCount) {
  Simulation sim = startedSimulation(bodyCount);
  prepareRun(sim);
  return sim;
}

// The derivative as a stage of the chosen math path computes it: the fast
// one where it proves its stores, else the reference one.
inline void computeDerivatives(Simulation& sim) {
  if (mathPath() == MathPath::kFast && computeDerivativesFast(sim)) return;
  computeDerivativesExactReference(sim);
}

// Ends runSimulation from a hand-off point.
struct StopRun {};

}  // namespace orbits::testing
