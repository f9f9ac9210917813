// --steps for the front-ends that feed a KeyQueue: after step N the space
// bar goes into the queue, so the run ends at that step's key poll as if it
// had been pressed.
#pragma once

#include "app/run_monitor.h"
#include "frontends/common/key_queue.h"

namespace orbits {

class QueuedStepLimit : public RunMonitor {
 public:
  // `steps` < 0: no limit.
  QueuedStepLimit(KeyQueue& keys, long steps) : keys_(keys), steps_(steps) {}
  void afterRunStep(long step, const Simulation&) override {
    if (step == steps_) keys_.pushKey(" ");
  }

 private:
  KeyQueue& keys_;
  long steps_;
};

}  // namespace orbits
