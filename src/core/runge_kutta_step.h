// The classical fourth-order Runge-Kutta step, written once for every
// arithmetic that runs it: the run's reference and fast steps and the
// placement editor's preview.  The step brings the order of the stages and
// their formulas; an arithmetic brings the number type the formulas are
// evaluated in, how a vector pass stores its singles and looks for faults,
// and whether the step keeps the stage clock.  The derivative is a
// parameter, called four times.
//
// An arithmetic A provides:
//   A::Real                 Ext, or double where every formula is exact
//   A::kEntries             the vector entries 1..kEntries the step covers
//   A::kClock               whether stageTime follows the stages
//   a.pass(v, w, body)      runs body(store) once or more, store being a
//                           CheckedStore or a PlainStore; v and w are the
//                           vectors the pass writes; false abandons the step
//   a.clock(sim, value, where)
//                           with kClock: stores stageTime, a fault reported
//                           at where; false abandons
//   a.stage(sim, k, factor, nextState)
//                           optional: a stage's formulas its own way (k the
//                           increments, the state k factor + saved when
//                           nextState); false abandons
//   a.combine(sim)          optional: the final combination its own way
#pragma once

#include <bit>
#include <cstdint>

#include "core/simulation.h"
#include "machine/numeric.h"

namespace orbits {

// The final combination of a step's increments: twice k2, plus k1, plus
// twice k3, plus k4, divided by 6, then the saved state added.  Each partial
// result is kept, for the fast path bounds the rounding of every one.
template <typename Real>
struct Combination {
  Real first;   // 2 k2 + k1
  Real second;  // + 2 k3
  Real sum;     // + k4
  Real sixth;   // / 6
  Real value;   // + saved
};

// Always inlined, and its operands taken by reference: the fast path's
// four-lane kernel calls it from code compiled for AVX2, which passes no
// vector by value to code that is not.
template <typename Real>
[[gnu::always_inline]] inline Combination<Real> combineIncrements(const Real& k1, const Real& k2,
                                                                  const Real& k3, const Real& k4,
                                                                  const Real& saved) {
  Combination<Real> c;
  c.first = 2.0 * k2 + k1;
  c.second = c.first + 2.0 * k3;
  c.sum = c.second + k4;
  c.sixth = c.sum / 6.0;
  c.value = c.sixth + saved;
  return c;
}

// True when entries 1..kEntries of v are all finite.
template <int kEntries>
inline bool allFinite(const StateVector& v) {
  std::uint32_t exponents = 0;
  for (int k = 1; k <= kEntries; ++k) {
    // All exponent bits set: an infinity or a NaN.
    const std::uint32_t bits = __builtin_bit_cast(std::uint32_t, v[k]) & 0x7f800000u;
    exponents |= bits == 0x7f800000u;
  }
  return exponents == 0;
}

// One step of timeStep seconds over entries 1..kEntries.  Within each stage
// the increment is stored, and so rounded, before the stage state is built
// from it.  False when the arithmetic abandoned the step: the state then
// holds whatever the step had reached, savedState the state before it.
template <typename Arithmetic, typename Derive>
inline bool rungeKuttaStep(Simulation& sim, const Arithmetic& a, Derive&& derive) {
  using Real = typename Arithmetic::Real;
  constexpr int n = Arithmetic::kEntries;
  StateVector& s = sim.state;
  StateVector& saved = sim.savedState;
  const StateVector& d = sim.derivative;
  StateVector &k1 = sim.k1, &k2 = sim.k2, &k3 = sim.k3, &k4 = sim.k4;
  const float h = sim.timeStep;

  if constexpr (Arithmetic::kClock) sim.stageTime = sim.simTime;
  for (int k = 1; k <= n; ++k) saved[k] = s[k];

  // A stage's formulas, by the arithmetic's own pass where it has one.
  const auto stage = [&](StateVector& k, float factor, bool nextState, auto formulas) {
    if constexpr (requires { a.stage(sim, k, factor, nextState); })
      return a.stage(sim, k, factor, nextState);
    else return a.pass(k, nextState ? s : k, formulas);
  };

  derive(sim);
  if (!stage(k1, 0.5f, true, [&](auto store) {
        for (int k = 1; k <= n; ++k) {
          k1[k] = store(Real(d[k]) * h, FaultSite{"k1"});
          s[k] = store(Real(k1[k]) / 2 + saved[k], FaultSite{"stage 2 state"});
        }
      }))
    return false;

  if constexpr (Arithmetic::kClock)
    if (!a.clock(sim, Real(h) / 2 + sim.simTime, FaultSite{"stage 2 clock"})) return false;
  derive(sim);
  if (!stage(k2, 0.5f, true, [&](auto store) {
        for (int k = 1; k <= n; ++k) {
          k2[k] = store(Real(d[k]) * h, FaultSite{"k2"});
          s[k] = store(Real(k2[k]) / 2 + saved[k], FaultSite{"stage 3 state"});
        }
      }))
    return false;

  derive(sim);
  if (!stage(k3, 1.0f, true, [&](auto store) {
        for (int k = 1; k <= n; ++k) {
          k3[k] = store(Real(d[k]) * h, FaultSite{"k3"});
          s[k] = store(Real(k3[k]) + saved[k], FaultSite{"stage 4 state"});
        }
      }))
    return false;

  if constexpr (Arithmetic::kClock)
    if (!a.clock(sim, Real(h) + sim.simTime, FaultSite{"stage 4 clock"})) return false;
  derive(sim);
  if (!stage(k4, 1.0f, false, [&](auto store) {
        for (int k = 1; k <= n; ++k) k4[k] = store(Real(d[k]) * h, FaultSite{"k4"});
      }))
    return false;

  if constexpr (requires { a.combine(sim); }) return a.combine(sim);
  else
    return a.pass(s, s, [&](auto store) {
      for (int k = 1; k <= n; ++k)
        s[k] = store(combineIncrements<Real>(k1[k], k2[k], k3[k], k4[k], saved[k]).value,
                     FaultSite{"combined state"});
    });
}

}  // namespace orbits
