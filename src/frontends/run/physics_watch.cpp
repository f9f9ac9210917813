#include "frontends/run/physics_watch.h"

namespace orbits {

void PhysicsWatch::runStarting(const Simulation& simulation) {
  const PhysicsBodies bodies = physicsBodies(simulation);
  const auto motion = bodyMotion(simulation);
  const double energy = systemPhysics(bodies, motion.data()).energy;
  std::lock_guard lock(mutex_);
  running_ = true;
  bodies_ = bodies;
  startEnergy_ = energy;
  step_ = 0;
  motion_ = motion;
}

void PhysicsWatch::afterRunStep(std::int64_t step, const Simulation& simulation) {
  const auto motion = bodyMotion(simulation);
  std::lock_guard lock(mutex_);
  step_ = step;
  motion_ = motion;
}

std::optional<RunFigures> PhysicsWatch::figures() const {
  std::lock_guard lock(mutex_);
  if (!running_) return std::nullopt;
  const SystemPhysics p = systemPhysics(bodies_, motion_.data());
  return RunFigures{step_,       p.energy,    energyChange(startEnergy_, p.energy),
                    p.momentumX, p.momentumY, p.angularMomentum,
                    p.centreX,   p.centreY};
}

}  // namespace orbits
