#include "core/runge_kutta.h"

#include <cstdint>

#include "core/derivatives.h"
#include "core/fast/derivatives_fast.h"
#include "core/math_path.h"
#include "core/runge_kutta_step.h"
#include "machine/numeric.h"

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
    b.shownX[i] = quotientToSingle(s[i], sim.distanceUnit, FaultSite{"shown x"});
    b.shownY[i] = quotientToSingle(s[kMaxBodies + i], sim.distanceUnit, FaultSite{"shown y"});
    b.shownVx[i] = quotientToSingle(s[2 * kMaxBodies + i], sim.speedUnit, FaultSite{"shown vx"});
    b.shownVy[i] = quotientToSingle(s[3 * kMaxBodies + i], sim.speedUnit, FaultSite{"shown vy"});
  }
  sim.elapsedDays = daysToSingle(sim.stageTime, FaultSite{"elapsed days"});
}

// The reference arithmetic: extended precision, every store looked at.  A
// vector pass runs first with plain stores and is looked at once; only when
// a stored value is not finite (or a fault is pending) is it run again with
// the look after every store, which stops at the first faulting store with
// its code and place.  A pass reads only what it does not write, or what it
// has just written itself, so the second run repeats the first exactly.
struct ReferenceArithmetic {
  using Real = Ext;
  static constexpr int kEntries = kStateLength;
  static constexpr bool kClock = true;

  template <typename Body>
  bool pass(const StateVector& first, const StateVector& second, Body body) const {
    body(PlainStore{});
    if (pendingFault != 0 || !allFinite<kEntries>(first) || !allFinite<kEntries>(second))
        [[unlikely]]
      body(CheckedStore{});
    return true;
  }

  bool clock(Simulation& sim, Ext value, FaultSite where) const {
    sim.stageTime = toSingle(value, where);
    return true;
  }
};

}  // namespace

void stepRungeKutta(Simulation& sim) {
  if (mathPath() == MathPath::kFast && stepRungeKuttaFast(sim)) return;
  stepRungeKuttaExactReference(sim);
}

void stepRungeKuttaExactReference(Simulation& sim) {
  rungeKuttaStep(sim, ReferenceArithmetic{}, computeDerivativesExactReference);
}

void prepareRun(Simulation& sim) {
  checkBodyCount(sim.bodyCount);
  const BodyTable& b = sim.bodies;
  StateVector& s = sim.state;
  for (int i = 1; i <= sim.bodyCount; ++i) {
    s[i] = b.x[i];
    if (absExt(b.x[i]) >= sim.maxAbsX)
      sim.maxAbsX = toSingle(absExt(b.x[i]), FaultSite{"largest x"});
    s[kMaxBodies + i] = b.y[i];
    if (absExt(b.y[i]) >= sim.maxAbsY)
      sim.maxAbsY = toSingle(absExt(b.y[i]), FaultSite{"largest y"});
    s[2 * kMaxBodies + i] = b.vx[i];
    s[3 * kMaxBodies + i] = b.vy[i];
  }

  handOff(sim.handOffs.printRunSummary);

  // 20 % beyond the farthest body along the longer extent, width : height
  // = 6 : 5.
  if (sim.maxAbsY >= sim.maxAbsX) {
    sim.windowHalfHeight =
        toSingle(Ext(sim.maxAbsY) * 1.2 / sim.distanceUnit, FaultSite{"half height from y"});
    sim.windowHalfWidth =
        toSingle(Ext(sim.windowHalfHeight) * 6 / 5, FaultSite{"half width from height"});
  } else {
    sim.windowHalfWidth =
        toSingle(Ext(sim.maxAbsX) * 1.2 / sim.distanceUnit, FaultSite{"half width from x"});
    sim.windowHalfHeight =
        toSingle(Ext(sim.windowHalfWidth) * 5 / 6, FaultSite{"half height from width"});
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
    if (sim.outputMode <= 0.5) handOff(sim.handOffs.reportTable);
    else handOff(sim.handOffs.plotStep);
    // The clock is a single accumulated by addition, with its rounding.
    sim.simTime = sumToSingle(sim.timeStep, sim.simTime, FaultSite{"time"});
    // A 16-bit counter: in plot mode nothing resets it and it wraps round.
    sim.stepsSinceReport = static_cast<std::int16_t>(sim.stepsSinceReport + 1);
    ++sim.runStep;
    handOff(sim.handOffs.handleRunKeys);
  }
}

}  // namespace orbits
