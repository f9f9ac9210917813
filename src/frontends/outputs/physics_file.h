// The physics of the run beside the CSV file, at the CSV's rows: the
// system's energy and its drift since the start, its linear and angular
// momentum and its centre of mass.  Worked out in double from the values
// the program stores, beside the model, which it never changes: a check on
// the integration (the energy and the momenta of an isolated system keep
// still), not a part of it.  The CSV file's writer writes it (CsvExport).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/simulation.h"

namespace orbits {

// `--csv PATH`'s physics file: PATH with ".csv" at its end replaced by
// ".physics.csv", or with ".physics.csv" added when it has none.
std::string physicsFilePath(const std::string& csvPath);

// The figures of a system of bodies (SI units: J, kg m/s, kg m^2/s, m).
// The angular momentum is about the origin, the Sun's place at the start.
struct SystemPhysics {
  double kinetic = 0, potential = 0, energy = 0;
  double momentumX = 0, momentumY = 0;
  double angularMomentum = 0;
  double centreX = 0, centreY = 0;
};

// What the figures are worked out from: the masses and the gravitational
// constant, fixed for the run, and each body's place and velocity.
struct PhysicsBodies {
  int count = 0;
  double gravConst = 0;
  std::array<double, kMaxBodies> mass{};
};
struct BodyMotion {
  double x, y, vx, vy;
};
SystemPhysics systemPhysics(const PhysicsBodies& bodies, const BodyMotion* motion);
// The energy's drift from `start` to `now`, relative to its size at the
// start (absolute where that is 0).
double energyChange(double start, double now);
// The masses and the constant of the bodies of `simulation`.
PhysicsBodies physicsBodies(const Simulation& simulation);
// The places and velocities its state vector holds.
std::array<BodyMotion, kMaxBodies> bodyMotion(const Simulation& simulation);

// The file's text: its header, then a row a step.
class PhysicsRows {
 public:
  // The run starts with `bodies`, in `motion`: the energy's drift is told
  // against this start.
  void start(const PhysicsBodies& bodies, const BodyMotion* motion);
  static const char* header();
  void append(std::string& text, std::int64_t step, float seconds, float days,
              const BodyMotion* motion) const;

 private:
  PhysicsBodies bodies_;
  double startEnergy_ = 0;
};

}  // namespace orbits
