// The physics of the run at its latest step, for the F1 help: the places
// and velocities the program stores are kept at every step (on the program's
// thread), and the figures are worked out from them only when the help asks
// (on the front-end's), as the physics file's rows are.
#pragma once

#include <array>
#include <mutex>
#include <optional>

#include "app/run_monitor.h"
#include "frontends/help/help_pages.h"
#include "frontends/outputs/physics_file.h"

namespace orbits {

class PhysicsWatch : public RunMonitor {
 public:
  void runStarting(const Simulation& simulation) override;
  void afterRunStep(std::int64_t step, const Simulation& simulation) override;
  // Nothing before the run starts.
  std::optional<RunFigures> figures() const;

 private:
  mutable std::mutex mutex_;
  bool running_ = false;
  PhysicsBodies bodies_;
  double startEnergy_ = 0;
  std::int64_t step_ = 0;
  std::array<BodyMotion, kMaxBodies> motion_{};
};

}  // namespace orbits
