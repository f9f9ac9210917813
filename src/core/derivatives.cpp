#include "core/derivatives.h"

#include <stdexcept>
#include <string>

#include "core/derivative_rules.h"
#include "machine/numeric.h"

namespace orbits {
namespace {

// The pull on body j and body i (j > i), resolved along the line joining
// them.  Distance and force use the true x difference; the angle and the x
// sign use the clamped one.
template <typename Store>
inline void evaluatePair(Simulation& sim, int j, int i, Store store) {
  const BodyTable& b = sim.bodies;
  PairTables& p = sim.pairs;
  float& dx = p.pairDx[j][i];
  float& dy = p.pairDy[j][i];
  float& dist = p.pairDist[j][i];
  float& force = p.pairForce[j][i];
  float& angle = p.pairAngle[j][i];
  float& fx = p.pairFx[j][i];
  float& fy = p.pairFy[j][i];

  dx = store(Ext(b.x[j]) - b.x[i], FaultSite{"dx"});
  dy = store(Ext(b.y[j]) - b.y[i], FaultSite{"dy"});
  dist = store(sqrtExt(Ext(dx) * dx + Ext(dy) * dy), FaultSite{"distance"});
  // The mass product is far beyond the single range; it stays extended
  // until the two divisions bring it back.
  force = store(Ext(b.massKg[j]) * b.massKg[i] * sim.gravConst / dist / dist, FaultSite{"force"});
  dx = clampedSeparation(dx);
  angle = store(absExt(atanExt(Ext(dy) / dx)), FaultSite{"angle"});
  Ext sine, cosine;
  sinCosExt(angle, sine, cosine);
  fx = store(cosine * force, FaultSite{"fx"});
  if (dx < 0) fx = store(-Ext(fx), FaultSite{"fx sign"});
  fy = store(sine * force, FaultSite{"fy"});
  if (dy < 0) fy = store(-Ext(fy), FaultSite{"fy sign"});
}

// Body b's share of one force component, summed in the order of its terms.
// The sum starts from -0, which adds nothing to any value, a zero of either
// sign included: the first term stands as it is (or negated).
inline Ext forceSum(const PairTable<12>& f, int b) {
  Ext sum = -0.0;
  forEachForceTerm(
      b, [&](int, int j, int i, bool negated) { sum = negated ? sum - f[j][i] : sum + f[j][i]; });
  return sum;
}

template <typename Store>
void referenceDerivatives(Simulation& sim, Store store) {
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
    for (int j = i + 1; j <= bodyCount; ++j) evaluatePair(sim, j, i, store);

  for (int k = 1; k <= 2 * kMaxBodies; ++k) derivative[k] = state[k + 2 * kMaxBodies];

  const int accelerations = accelerationCount(bodyCount);
  for (int body = 1; body <= accelerations; ++body)
    derivative[2 * kMaxBodies + body] =
        store(forceSum(sim.pairs.pairFx, body) / b.massKg[body], FaultSite{"x acceleration"});
  for (int body = 1; body <= accelerations; ++body)
    derivative[3 * kMaxBodies + body] =
        store(forceSum(sim.pairs.pairFy, body) / b.massKg[body], FaultSite{"y acceleration"});
}

}  // namespace

void checkBodyCount(int bodyCount) {
  if (bodyCount < 1 || bodyCount > kMaxBodies)
    throw std::invalid_argument("bodyCount " + std::to_string(bodyCount) + " is outside 1.." +
                                std::to_string(kMaxBodies));
}

void computeDerivativesExactReference(Simulation& sim) {
  referenceDerivatives(sim, CheckedStore{});
}

void computeDerivativesUnchecked(Simulation& sim) { referenceDerivatives(sim, PlainStore{}); }

}  // namespace orbits
