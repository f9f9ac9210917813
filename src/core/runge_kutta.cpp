#include "core/runge_kutta.h"

#include <bit>
#include <cstdint>

#include "core/derivatives.h"
#include "core/derivatives_fast.h"
#include "core/math_path.h"
#include "core/numeric.h"

namespace orbits {
namespace {

inline void handOff(const std::function<void()>& point) {
  if (point) point();
}

// The shown values and the day count after a step.
void showStep(Simulation& sim) {
  BodyTable& b = sim.bodies;
  const StateVector& s = sim.state;
  for (int i = 1; i <= sim.bodyCount; ++i) {
    b.shownX[i] = toSingle(Ext(s[i]) / sim.distanceUnit);
    b.shownY[i] = toSingle(Ext(s[kMaxBodies + i]) / sim.distanceUnit);
    b.shownVx[i] = toSingle(Ext(s[2 * kMaxBodies + i]) / sim.speedUnit);
    b.shownVy[i] = toSingle(Ext(s[3 * kMaxBodies + i]) / sim.speedUnit);
  }
  sim.elapsedDays = toSingle(Ext(sim.stageTime) / 3600 / 24);
}

// The vector passes of a step store 360 singles.  A pass runs first with
// plain stores and is looked at once; only when a stored value is not finite
// (or a fault is pending) is it run again with the look after every store,
// which stops at the first faulting store with its code and place.  A pass
// reads only what it does not write, or what it has just written itself, so
// the second run repeats the first exactly.
template <bool kChecked>
inline float store(Ext value, FaultSite where = {}) {
  if constexpr (kChecked)
    return toSingle(value, where);
  else
    return static_cast<float>(value.v);
}

inline bool allFinite(const StateVector& v) {
  std::uint32_t exponents = 0;
  for (int k = 1; k <= kStateLength; ++k) {
    // All exponent bits set: an infinity or a NaN.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(v[k]) & 0x7f800000u;
    exponents |= bits == 0x7f800000u;
  }
  return exponents == 0;
}

template <typename Pass>
inline void runPass(const StateVector& first, const StateVector& second, Pass pass) {
  pass.template operator()<false>();
  if (pendingFault != 0 || !allFinite(first) || !allFinite(second)) [[unlikely]]
    pass.template operator()<true>();
}

}  // namespace

void stepRungeKutta(Simulation& sim) {
  if (mathPath() == MathPath::kFast && stepRungeKuttaFast(sim)) return;
  stepRungeKuttaExactReference(sim);
}

void stepRungeKuttaExactReference(Simulation& sim) {
  StateVector& s = sim.state;
  StateVector& saved = sim.savedState;
  const StateVector& d = sim.derivative;
  StateVector &k1 = sim.k1, &k2 = sim.k2, &k3 = sim.k3, &k4 = sim.k4;
  const float h = sim.timeStep;

  sim.stageTime = sim.simTime;
  for (int k = 1; k <= kStateLength; ++k) saved[k] = s[k];

  // Each increment is stored, and so rounded, before the stage state is
  // built from it.
  computeDerivatives(sim);
  runPass(k1, s, [&]<bool kChecked>() {
    for (int k = 1; k <= kStateLength; ++k) {
      k1[k] = store<kChecked>(Ext(d[k]) * h);
      s[k] = store<kChecked>(Ext(k1[k]) / 2 + saved[k]);
    }
  });

  sim.stageTime = toSingle(Ext(h) / 2 + sim.simTime);
  computeDerivatives(sim);
  runPass(k2, s, [&]<bool kChecked>() {
    for (int k = 1; k <= kStateLength; ++k) {
      k2[k] = store<kChecked>(Ext(d[k]) * h);
      s[k] = store<kChecked>(Ext(k2[k]) / 2 + saved[k]);
    }
  });

  computeDerivatives(sim);
  runPass(k3, s, [&]<bool kChecked>() {
    for (int k = 1; k <= kStateLength; ++k) {
      k3[k] = store<kChecked>(Ext(d[k]) * h);
      s[k] = store<kChecked>(Ext(k3[k]) + saved[k]);
    }
  });

  sim.stageTime = toSingle(Ext(h) + sim.simTime);
  computeDerivatives(sim);
  runPass(k4, k4, [&]<bool kChecked>() {
    for (int k = 1; k <= kStateLength; ++k) k4[k] = store<kChecked>(Ext(d[k]) * h);
  });

  runPass(s, s, [&]<bool kChecked>() {
    for (int k = 1; k <= kStateLength; ++k)
      s[k] = store<kChecked>((Ext(2) * k2[k] + k1[k] + Ext(2) * k3[k] + k4[k]) / 6 + saved[k]);
  });
}

void prepareRun(Simulation& sim) {
  checkBodyCount(sim.bodyCount);
  const BodyTable& b = sim.bodies;
  StateVector& s = sim.state;
  for (int i = 1; i <= sim.bodyCount; ++i) {
    s[i] = b.x[i];
    if (absExt(b.x[i]) >= sim.maxAbsX) sim.maxAbsX = toSingle(absExt(b.x[i]));
    s[kMaxBodies + i] = b.y[i];
    if (absExt(b.y[i]) >= sim.maxAbsY) sim.maxAbsY = toSingle(absExt(b.y[i]));
    s[2 * kMaxBodies + i] = b.vx[i];
    s[3 * kMaxBodies + i] = b.vy[i];
  }

  handOff(sim.handOffs.printRunSummary);

  // 20 % beyond the farthest body along the longer extent, width : height
  // = 6 : 5.
  if (sim.maxAbsY >= sim.maxAbsX) {
    sim.windowHalfHeight = toSingle(Ext(sim.maxAbsY) * 1.2 / sim.distanceUnit);
    sim.windowHalfWidth = toSingle(Ext(sim.windowHalfHeight) * 6 / 5);
  } else {
    sim.windowHalfWidth = toSingle(Ext(sim.maxAbsX) * 1.2 / sim.distanceUnit);
    sim.windowHalfHeight = toSingle(Ext(sim.windowHalfWidth) * 5 / 6);
  }

  sim.simTime = 0;
  sim.stepsSinceReport = 1;

  if (sim.outputMode >= 0.5) handOff(sim.handOffs.setUpPlotScreen);
}

void runSimulation(Simulation& sim) {
  prepareRun(sim);
  for (;;) {
    stepRungeKutta(sim);
    showStep(sim);
    // At exactly 0.5 the plot screen was set up, yet the table is printed.
    if (sim.outputMode <= 0.5)
      handOff(sim.handOffs.reportTable);
    else
      handOff(sim.handOffs.plotStep);
    // The clock is a single accumulated by addition, with its rounding.
    sim.simTime = toSingle(Ext(sim.timeStep) + sim.simTime);
    // A 16-bit counter: in plot mode nothing resets it and it wraps round.
    sim.stepsSinceReport = static_cast<std::int16_t>(sim.stepsSinceReport + 1);
    ++sim.runStep;
    handOff(sim.handOffs.handleRunKeys);
  }
}

}  // namespace orbits
