#include "frontends/outputs/physics_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "frontends/outputs/output_files.h"
#include "frontends/outputs/shortest_text.h"

namespace orbits {
namespace {

// The distance of two bodies as hypot gives it (no square overflows or
// underflows on the way), but from correctly rounded operations alone: the
// C libraries' own hypot differ in the last bit from one system to another,
// and the file is to be the same everywhere.
double distance(double dx, double dy) {
  dx = std::fabs(dx);
  dy = std::fabs(dy);
  const double larger = std::max(dx, dy);
  if (larger == 0 || !std::isfinite(larger)) return larger;
  int exponent = 0;
  (void)std::frexp(larger, &exponent);
  const double a = std::ldexp(dx, -exponent), b = std::ldexp(dy, -exponent);
  return std::ldexp(std::sqrt(a * a + b * b), exponent);
}

void appendField(std::string& text, double value) {
  text += ',';
  text += shortestText(value);
}

}  // namespace

std::string physicsFilePath(const std::string& csvPath) {
  return csvCompanionPath(csvPath, "physics");
}

SystemPhysics systemPhysics(const PhysicsBodies& bodies, const BodyMotion* motion) {
  SystemPhysics p;
  double mass = 0;
  for (int i = 0; i < bodies.count; ++i) {
    const double m = bodies.mass[i];
    const BodyMotion& b = motion[i];
    p.kinetic += 0.5 * m * (b.vx * b.vx + b.vy * b.vy);
    p.momentumX += m * b.vx;
    p.momentumY += m * b.vy;
    p.angularMomentum += m * (b.x * b.vy - b.y * b.vx);
    p.centreX += m * b.x;
    p.centreY += m * b.y;
    mass += m;
    for (int j = 0; j < i; ++j) {
      const double r = distance(b.x - motion[j].x, b.y - motion[j].y);
      p.potential -= bodies.gravConst * m * bodies.mass[j] / r;
    }
  }
  p.energy = p.kinetic + p.potential;
  if (mass > 0) {
    p.centreX /= mass;
    p.centreY /= mass;
  }
  return p;
}

double energyChange(double start, double now) {
  return start != 0 ? (now - start) / std::fabs(start) : now - start;
}

PhysicsBodies physicsBodies(const Simulation& sim) {
  PhysicsBodies bodies;
  bodies.count = sim.bodyCount;
  bodies.gravConst = sim.gravConst;
  for (int i = 0; i < sim.bodyCount; ++i) bodies.mass[i] = sim.bodies.massKg[i + 1];
  return bodies;
}

std::array<BodyMotion, kMaxBodies> bodyMotion(const Simulation& sim) {
  std::array<BodyMotion, kMaxBodies> motion{};
  const auto& s = sim.state;
  for (int i = 1; i <= sim.bodyCount; ++i)
    motion[i - 1] = {s[i], s[kMaxBodies + i], s[2 * kMaxBodies + i], s[3 * kMaxBodies + i]};
  return motion;
}

void PhysicsRows::start(const PhysicsBodies& bodies, const BodyMotion* motion) {
  bodies_ = bodies;
  startEnergy_ = systemPhysics(bodies, motion).energy;
}

const char* PhysicsRows::header() {
  return "step,seconds,days,kineticJ,potentialJ,energyJ,energyChange,momentumX,momentumY,"
         "angularMomentum,centreX,centreY\n";
}

void PhysicsRows::append(std::string& text, std::int64_t step, float seconds, float days,
                         const BodyMotion* motion) const {
  const SystemPhysics p = systemPhysics(bodies_, motion);
  char number[24];
  text.append(number, std::to_chars(number, number + sizeof number, step).ptr);
  text += ',';
  appendShortest(text, seconds);
  text += ',';
  appendShortest(text, days);
  appendField(text, p.kinetic);
  appendField(text, p.potential);
  appendField(text, p.energy);
  // The drift of the energy since the start, relative to its size.
  appendField(text, energyChange(startEnergy_, p.energy));
  appendField(text, p.momentumX);
  appendField(text, p.momentumY);
  appendField(text, p.angularMomentum);
  appendField(text, p.centreX);
  appendField(text, p.centreY);
  text += '\n';
}

}  // namespace orbits
