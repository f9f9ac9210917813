// What a front-end may watch of the run: its start and every step.  The
// run's hand-offs call it (app/run_hand_offs.h); the CSV export and the step
// limit are monitors.
#pragma once

#include "core/simulation.h"

namespace orbits {

class RunMonitor {
 public:
  virtual ~RunMonitor() = default;
  // Once, when the run has filled its state vector, before the first step.
  virtual void runStarting(const Simulation& /*simulation*/) {}
  // After each step of the run, just before the run keys are polled; `step`
  // counts from 1.
  virtual void afterRunStep(std::int64_t step, const Simulation& simulation) = 0;
};

}  // namespace orbits
