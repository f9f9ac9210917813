// --steps: after step N of the run the space bar is pressed, so that the run
// ends at that step's key poll as if it had been pressed by hand.
#pragma once

#include <functional>
#include <utility>

#include "app/run_monitor.h"
#include "frontends/run/counts.h"

namespace orbits {

class StepLimit : public RunMonitor {
 public:
  // `steps` < 0: no limit.  `pressSpaceBar` puts the space bar where the
  // run's next key poll finds it.
  StepLimit(Count steps, std::function<void()> pressSpaceBar)
      : steps_(steps), pressSpaceBar_(std::move(pressSpaceBar)) {}
  void runStarting(const Simulation&) override { running_ = true; }
  void afterRunStep(std::int64_t step, const Simulation&) override {
    if (step == steps_) pressSpaceBar_();
  }
  // The run has begun: key polls come from it.
  bool running() const { return running_; }

 private:
  Count steps_;
  std::function<void()> pressSpaceBar_;
  bool running_ = false;
};

}  // namespace orbits
