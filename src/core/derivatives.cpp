#include "core/derivatives.h"

#include <stdexcept>
#include <string>

#include "core/derivatives_fast.h"
#include "core/math_path.h"
#include "core/numeric.h"

namespace orbits {
namespace {

// Below this x separation (m) the pair's angle is taken from a difference of
// 1000 m with the same sign, so that the arctangent stays tame.
constexpr float kClampDistance = 1000;

// The pull on body j and body i (j > i), resolved along the line joining
// them.  Distance and force use the true x difference; the angle and the x
// sign use the clamped one.
inline void evaluatePair(Simulation& sim, int j, int i) {
  const BodyTable& b = sim.bodies;
  PairTables& p = sim.pairs;
  float& dx = p.pairDx[j][i];
  float& dy = p.pairDy[j][i];
  float& dist = p.pairDist[j][i];
  float& force = p.pairForce[j][i];
  float& angle = p.pairAngle[j][i];
  float& fx = p.pairFx[j][i];
  float& fy = p.pairFy[j][i];

  dx = toSingle(Ext(b.x[j]) - b.x[i]);
  dy = toSingle(Ext(b.y[j]) - b.y[i]);
  dist = toSingle(sqrtExt(Ext(dx) * dx + Ext(dy) * dy));
  // The mass product is far beyond the single range; it stays extended
  // until the two divisions bring it back.
  force = toSingle(Ext(b.massKg[j]) * b.massKg[i] * sim.gravConst / dist / dist);
  // An x difference of exactly 0 counts as positive: bodies on one vertical
  // line are pulled along y instead of dividing by zero.
  if (absExt(dx) < kClampDistance) dx = dx < 0 ? -kClampDistance : kClampDistance;
  angle = toSingle(absExt(atanExt(Ext(dy) / dx)));
  Ext sine, cosine;
  sinCosExt(angle, sine, cosine);
  fx = toSingle(cosine * force);
  if (dx < 0) fx = toSingle(-Ext(fx));
  fy = toSingle(sine * force);
  if (dy < 0) fy = toSingle(-Ext(fy));
}

// Body b's share of one force component, over all ten slots: the pairs in
// which b is the higher number count negated, those in which it is the lower
// number count as they are.  Body 1 takes its pair with body 3 first.
inline Ext forceSum(const PairTable<12>& f, int b) {
  if (b == 1) {
    Ext sum = Ext(f[3][1]) + f[2][1];
    for (int j = 4; j <= kMaxBodies; ++j) sum = sum + f[j][1];
    return sum;
  }
  Ext sum = -Ext(f[b][1]);
  for (int i = 2; i < b; ++i) sum = sum - f[b][i];
  for (int j = b + 1; j <= kMaxBodies; ++j) sum = sum + f[j][b];
  return sum;
}

// Bodies 1 and 2 are always computed, body b > 2 while bodyCount exceeds
// b - 0.5.
inline bool accelerationWanted(int b, int bodyCount) { return b <= 2 || bodyCount > b - 0.5; }

}  // namespace

void checkBodyCount(int bodyCount) {
  if (bodyCount < 1 || bodyCount > kMaxBodies)
    throw std::invalid_argument("bodyCount " + std::to_string(bodyCount) + " is outside 1.." +
                                std::to_string(kMaxBodies));
}

void computeDerivatives(Simulation& sim) {
  if (mathPath() == MathPath::kFast && computeDerivativesFast(sim)) return;
  computeDerivativesExactReference(sim);
}

void computeDerivativesExactReference(Simulation& sim) {
  const int bodyCount = sim.bodyCount;
  checkBodyCount(bodyCount);
  BodyTable& b = sim.bodies;
  const StateVector& state = sim.state;
  StateVector& derivative = sim.derivative;

  for (int i = 1; i <= bodyCount; ++i) {
    b.x[i] = state[i];
    b.y[i] = state[kMaxBodies + i];
  }
  for (int i = 1; i <= bodyCount - 1; ++i)
    for (int j = i + 1; j <= bodyCount; ++j) evaluatePair(sim, j, i);

  for (int k = 1; k <= 2 * kMaxBodies; ++k) derivative[k] = state[k + 2 * kMaxBodies];

  for (int body = 1; body <= kMaxBodies && accelerationWanted(body, bodyCount); ++body)
    derivative[2 * kMaxBodies + body] = toSingle(forceSum(sim.pairs.pairFx, body) / b.massKg[body]);
  for (int body = 1; body <= kMaxBodies && accelerationWanted(body, bodyCount); ++body)
    derivative[3 * kMaxBodies + body] = toSingle(forceSum(sim.pairs.pairFy, body) / b.massKg[body]);
}

}  // namespace orbits
