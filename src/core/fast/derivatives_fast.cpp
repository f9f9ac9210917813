#include "core/fast/derivatives_fast.h"

#include <algorithm>
#include <array>
#include <bit>

#include "core/derivative_rules.h"
#include "core/derivatives.h"
#include "core/math_path.h"
#include "core/runge_kutta_step.h"
#include "machine/numeric.h"

namespace orbits {
namespace fast {
namespace {

constexpr int pairCount(int bodyCount) { return bodyCount * (bodyCount - 1) / 2; }

// accelerationCount for every body count, worked out once.
constexpr auto kAccelerationCounts = [] {
  std::array<int, kMaxBodies + 1> counts{};
  for (int n = 0; n <= kMaxBodies; ++n) counts[n] = accelerationCount(n);
  return counts;
}();

const KernelSet& kernel() { return kernelSet(fastKernel()); }

}  // namespace

const KernelSet& kernelSet(FastKernel kernel) {
  switch (kernel) {
    case FastKernel::kAvx512: return kAvx512Kernel;
    case FastKernel::kAvx2: return kAvx2Kernel;
    case FastKernel::kNeon:
    case FastKernel::kSimd128: return kTwoLaneKernel;
    case FastKernel::kScalar: break;
  }
  return kScalarKernel;
}

}  // namespace fast

namespace {

// The mass products times the gravitational constant of every pair, as the
// pair kernel divides them by the squared distance, and the masses the
// sums divide by, a lane each: the masses and the constant stay the same
// through a run, so they are formed again only when one of them (or the
// body count) has changed.
struct ForceFactors {
  alignas(64) double factor[fast::kPairRoom] = {};
  alignas(64) double massLanes[fast::kBodyRoom] = {};
  alignas(64) double massBounds[fast::kBodyRoom] = {};
  // What they were formed from: the bit patterns of the masses and of the
  // constant, and the body count.
  std::array<std::uint32_t, kMaxBodies + 2> from{};
  int bodyCount = -1;
};

const ForceFactors& forceFactors(const Simulation& sim) {
  static thread_local ForceFactors kept;
  const float* mass = sim.bodies.massKg.data();
  // Compared in place: an array of them formed first is read back wider
  // than it was written, which stalls the loads.
  const auto bits = [](float v) { return __builtin_bit_cast(std::uint32_t, v); };
  bool same = kept.bodyCount == sim.bodyCount && kept.from[kMaxBodies + 1] == bits(sim.gravConst);
  for (int b = 0; b <= kMaxBodies; ++b) same = same && kept.from[b] == bits(mass[b]);
  if (!same) {
    kept.bodyCount = sim.bodyCount;
    for (int b = 0; b <= kMaxBodies; ++b) kept.from[b] = bits(mass[b]);
    kept.from[kMaxBodies + 1] = bits(sim.gravConst);
    const auto& layout = fast::kPairLayout;
    for (int q = 0; q < fast::kPairRoom; ++q) {
      const int j = layout.j[sim.bodyCount][q], i = layout.i[sim.bodyCount][q];
      // The spare pair's product is 1.  Every product of two singles is exact.
      const double product = j == fast::kSpareBody ? 1.0 : static_cast<double>(mass[j]) * mass[i];
      kept.factor[q] = product * sim.gravConst;
    }
    const int sums = accelerationCount(sim.bodyCount);
    for (int b = 0; b < fast::kBodyRoom; ++b) {
      kept.massLanes[b] = b >= 1 && b <= sums ? static_cast<double>(mass[b]) : 1.0;
      kept.massBounds[b] = fast::reciprocalAbove(kept.massLanes[b]);
    }
  }
  return kept;
}

// The derivative; the pair tables of force components (and the body
// table's positions) written only when keepTables says so: within a step
// nothing reads them before the step's last derivative writes them again.
bool derivativeFast(Simulation& sim, bool keepTables) {
  const int bodyCount = sim.bodyCount;
  if (bodyCount < 1 || bodyCount > kMaxBodies || pendingFault != 0) return false;
  FastPathCounts& counts = fastPathCounts();
  ++counts.derivativeCalls;
  BodyTable& b = sim.bodies;
  PairTables& p = sim.pairs;
  const StateVector& state = sim.state;
  const int pairs = fast::pairCount(bodyCount);
  const int accelerations = fast::kAccelerationCounts[bodyCount];
  counts.checkedStores += static_cast<std::uint64_t>(5 * pairs + 2 * accelerations);

  // The differences of two singles are single operations: their double
  // value rounds to the single the extended one rounds to.  Only a
  // difference beyond the single range (a fault) needs the reference
  // arithmetic: its distance is infinite, which the pair kernel refuses.
  fast::PairBlock block;
  block.position[0] = block.position[1] = 0;
  block.position[2 * fast::kSpareBody] = block.position[2 * fast::kSpareBody + 1] = kClampDistance;
  for (int i = 1; i <= kMaxBodies; ++i) {
    block.position[2 * i] = state[i];
    block.position[2 * i + 1] = state[kMaxBodies + i];
  }
  const ForceFactors& factors = forceFactors(sim);
  block.forceFactor = factors.factor;
  block.massLanes = factors.massLanes;
  block.massBounds = factors.massBounds;
  block.bodyCount = bodyCount;
  const fast::KernelSet& kernel = fast::kernel();
  if (!kernel.evaluatePairs(block)) {
    ++counts.derivativeFallbacks;
    return false;
  }

  // The sums read every pair of the ten slots: the pairs of bodies left out
  // of the run add what their tables hold.  The sums taken are those of
  // bodies 1..accelerations, so only pairs with such a lower body count, and
  // the negation only where the higher one is such a body as well.
  for (int j = bodyCount + 1; j <= kMaxBodies; ++j)
    for (int i = 1; i < j && i <= accelerations; ++i) {
      const int n = fast::pairNumber(j, i);
      block.termX[n] = p.pairFx[j][i];
      block.termY[n] = p.pairFy[j][i];
      if (j <= accelerations) {
        block.upperX[i][j] = -block.termX[n];
        block.upperY[i][j] = -block.termY[n];
      }
    }
  float acceleration[2][fast::kBodyRoom];
  if (!kernel.accelerations(block, accelerations, acceleration[0], acceleration[1])) {
    ++counts.derivativeFallbacks;
    return false;
  }

  // Every store is proven, so the reference arithmetic would store the same
  // values without a fault.  Of the pair tables only the force components
  // are read again: by the sums of a later run with fewer bodies.  The
  // other tables are the reference arithmetic's working space, which it
  // always writes before it reads.
  if (keepTables) {
    for (int i = 1; i <= bodyCount; ++i) {
      b.x[i] = state[i];
      b.y[i] = state[kMaxBodies + i];
    }
    for (int j = 2; j <= bodyCount; ++j) {
      const int first = fast::pairNumber(j, 1);
      for (int i = 1; i < j; ++i) {
        p.pairFx[j][i] = static_cast<float>(block.termX[first + i - 1]);
        p.pairFy[j][i] = static_cast<float>(block.termY[first + i - 1]);
      }
    }
  }

  // The velocities, and the accelerations of bodies 1..accelerations (the
  // others' entries stay as they are, as in the reference arithmetic).
  StateVector& derivative = sim.derivative;
  std::copy_n(&state[2 * kMaxBodies + 1], 2 * kMaxBodies, &derivative[1]);
  for (int axis = 0; axis < 2; ++axis)
    std::copy_n(&acceleration[axis][1], accelerations, &derivative[(2 + axis) * kMaxBodies + 1]);
  return true;
}

}  // namespace

bool computeDerivativesFast(Simulation& sim) { return derivativeFast(sim, true); }

namespace {

inline bool isFinite(float v) { return v - v == 0; }

// The step's formulas in double: the increments are products of two
// singles, exact in double; a sum of two singles (or of a single and half a
// single) rounded to double and then to single is the sum rounded once to
// single, as it is through extended: both formats have more than twice the
// single's 24 bits plus one.  So only a value beyond the single range (a
// fault) abandons the step, which the reference then replays.
struct FastArithmetic {
  using Real = double;
  static constexpr int kEntries = kStateLength;
  static constexpr bool kClock = true;

  template <typename Body>
  bool pass(const StateVector& first, const StateVector& second, Body body) const {
    body(PlainStore{});
    return allFinite<kEntries>(first) && allFinite<kEntries>(second);
  }

  // A stage's formulas, a vector at a time.
  bool stage(Simulation& sim, StateVector& k, float factor, bool nextState) const {
    return fast::kernel().stage(sim.derivative.data(), sim.timeStep, factor, sim.savedState.data(),
                                k.data(), nextState ? sim.state.data() : nullptr);
  }

  bool clock(Simulation& sim, double value, FaultSite) const {
    sim.stageTime = static_cast<float>(value);
    return isFinite(sim.stageTime);
  }

  // The combination is often exact (a sum of singles of one size, divided by
  // 6), and an exact value on a midpoint cannot be told from a rounded one by
  // its bound: such an entry is formed in extended, as the reference does.
  bool combine(Simulation& sim) const {
    const StateVector &k1 = sim.k1, &k2 = sim.k2, &k3 = sim.k3, &k4 = sim.k4,
                      &saved = sim.savedState;
    FastPathCounts& counts = fastPathCounts();
    counts.checkedStores += kStateLength;
    // Straight into the state: an abandoned step puts it back from the
    // saved one.
    std::uint64_t unproven = fast::kernel().combine(k1.data(), k2.data(), k3.data(), k4.data(),
                                                    saved.data(), sim.state.data());
    bool finite = true;
    for (; unproven != 0; unproven &= unproven - 1) {
      const int k = std::countr_zero(unproven);
      ++counts.combinationFallbacks;
      sim.state[k] =
          PlainStore{}(combineIncrements<Ext>(k1[k], k2[k], k3[k], k4[k], saved[k]).value);
      finite = finite && isFinite(sim.state[k]);
    }
    return finite;
  }
};

}  // namespace

bool stepRungeKuttaFast(Simulation& sim) {
  if (pendingFault != 0) return false;
  // Each stage's derivative: the fast path, or the reference arithmetic
  // where the fast path cannot prove it (which then also reports any
  // fault).  The pair tables are written by the last.
  int stage = 0;
  const auto derive = [&stage](Simulation& s) {
    if (!derivativeFast(s, ++stage == 4)) computeDerivativesExactReference(s);
  };
  if (rungeKuttaStep(sim, FastArithmetic{}, derive)) return true;
  for (int k = 1; k <= kStateLength; ++k) sim.state[k] = sim.savedState[k];
  ++fastPathCounts().stepReplays;
  return false;
}

}  // namespace orbits
