// One Runge-Kutta step of the catalogue bodies, with the program's fault
// checks (BM_Step) and, side by side, the same expressions and stores with
// no checks at all (BM_StepBare), so that the cost of the checks shows.
// BM_Step runs the program's default, the fast path with the best kernel the
// processor has; BM_StepReference the reference arithmetic and BM_StepScalar
// the fast path one pair at a time.  The fast path's counters tell how often
// it gave a derivative back to the reference arithmetic.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/catalogue.h"
#include "core/math_path.h"
#include "core/runge_kutta.h"

namespace {

using orbits::kMaxBodies;
using orbits::kStateLength;
using orbits::Simulation;
using Real = long double;

Simulation catalogueRun(int bodyCount) {
  Simulation sim;
  orbits::startUp(sim);
  sim.bodyCount = static_cast<std::int16_t>(bodyCount);
  sim.timeStep = 172800;
  orbits::prepareRun(sim);
  return sim;
}

inline float store(Real value) { return static_cast<float>(value); }

// The derivative with the program's arithmetic and no look at any fault.
void bareDerivatives(Simulation& sim) {
  const int n = sim.bodyCount;
  auto& b = sim.bodies;
  auto& p = sim.pairs;
  const auto& s = sim.state;
  auto& d = sim.derivative;
  for (int i = 1; i <= n; ++i) {
    b.x[i] = s[i];
    b.y[i] = s[kMaxBodies + i];
  }
  for (int i = 1; i < n; ++i)
    for (int j = i + 1; j <= n; ++j) {
      float& dx = p.pairDx[j][i];
      float& dy = p.pairDy[j][i];
      float& dist = p.pairDist[j][i];
      float& force = p.pairForce[j][i];
      float& angle = p.pairAngle[j][i];
      float& fx = p.pairFx[j][i];
      float& fy = p.pairFy[j][i];
      dx = store(Real(b.x[j]) - b.x[i]);
      dy = store(Real(b.y[j]) - b.y[i]);
      dist = store(sqrtl(Real(dx) * dx + Real(dy) * dy));
      force = store(Real(b.massKg[j]) * b.massKg[i] * sim.gravConst / dist / dist);
      if (fabsl(dx) < 1000) dx = dx < 0 ? -1000.0f : 1000.0f;
      angle = store(fabsl(atanl(Real(dy) / dx)));
      Real sine, cosine;
      sincosl(angle, &sine, &cosine);
      fx = store(cosine * force);
      if (dx < 0) fx = store(-Real(fx));
      fy = store(sine * force);
      if (dy < 0) fy = store(-Real(fy));
    }
  for (int k = 1; k <= 2 * kMaxBodies; ++k) d[k] = s[k + 2 * kMaxBodies];
  for (int axis = 0; axis < 2; ++axis) {
    const auto& f = axis == 0 ? p.pairFx : p.pairFy;
    const int base = (2 + axis) * kMaxBodies;
    for (int body = 1; body <= kMaxBodies && (body <= 2 || n > body - 0.5); ++body) {
      Real sum;
      if (body == 1) {
        sum = Real(f[3][1]) + f[2][1];
        for (int j = 4; j <= kMaxBodies; ++j) sum += f[j][1];
      } else {
        sum = -Real(f[body][1]);
        for (int i = 2; i < body; ++i) sum -= f[body][i];
        for (int j = body + 1; j <= kMaxBodies; ++j) sum += f[j][body];
      }
      d[base + body] = store(sum / b.massKg[body]);
    }
  }
}

void bareStep(Simulation& sim) {
  auto& s = sim.state;
  auto& saved = sim.savedState;
  const auto& d = sim.derivative;
  auto &k1 = sim.k1, &k2 = sim.k2, &k3 = sim.k3, &k4 = sim.k4;
  const float h = sim.timeStep;
  sim.stageTime = sim.simTime;
  for (int k = 1; k <= kStateLength; ++k) saved[k] = s[k];
  bareDerivatives(sim);
  for (int k = 1; k <= kStateLength; ++k) {
    k1[k] = store(Real(d[k]) * h);
    s[k] = store(Real(k1[k]) / 2 + saved[k]);
  }
  sim.stageTime = store(Real(h) / 2 + sim.simTime);
  bareDerivatives(sim);
  for (int k = 1; k <= kStateLength; ++k) {
    k2[k] = store(Real(d[k]) * h);
    s[k] = store(Real(k2[k]) / 2 + saved[k]);
  }
  bareDerivatives(sim);
  for (int k = 1; k <= kStateLength; ++k) {
    k3[k] = store(Real(d[k]) * h);
    s[k] = store(Real(k3[k]) + saved[k]);
  }
  sim.stageTime = store(Real(h) + sim.simTime);
  bareDerivatives(sim);
  for (int k = 1; k <= kStateLength; ++k) k4[k] = store(Real(d[k]) * h);
  for (int k = 1; k <= kStateLength; ++k)
    s[k] = store((2 * Real(k2[k]) + k1[k] + 2 * Real(k3[k]) + k4[k]) / 6 + saved[k]);
}

// Both kernels must agree bit for bit, or the comparison means nothing.
bool kernelsAgree(int bodyCount) {
  Simulation checked = catalogueRun(bodyCount);
  Simulation bare = checked;
  for (int n = 0; n < 1000; ++n) {
    orbits::stepRungeKutta(checked);
    bareStep(bare);
  }
  return checked.state == bare.state;
}

template <void (*kStep)(Simulation&)>
void runSteps(benchmark::State& state) {
  const int bodyCount = static_cast<int>(state.range(0));
  if (!kernelsAgree(bodyCount)) {
    state.SkipWithError("the checked and the bare kernel disagree");
    return;
  }
  Simulation sim = catalogueRun(bodyCount);
  orbits::fastPathCounts() = {};
  for (auto _ : state) {
    kStep(sim);
    benchmark::DoNotOptimize(sim.state.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  const orbits::FastPathCounts& counts = orbits::fastPathCounts();
  if (counts.derivativeCalls > 0) {
    const double fallbacks = static_cast<double>(counts.derivativeFallbacks);
    state.counters["fallbacks_per_M_derivatives"] = fallbacks * 1e6 / static_cast<double>(counts.derivativeCalls);
    state.counters["fallbacks_per_M_stores"] = fallbacks * 1e6 / static_cast<double>(counts.checkedStores);
    state.counters["combinations_in_extended_per_M"] =
        static_cast<double>(counts.combinationFallbacks) * 1e6 / (static_cast<double>(state.iterations()) * 40);
    state.counters["step_replays"] = static_cast<double>(counts.stepReplays);
  }
}

// The whole run in one arithmetic: the path (and kernel) set for the
// benchmark, the program's default put back afterwards.
template <orbits::MathPath kPath, orbits::FastKernel kKernel>
void runPath(benchmark::State& state) {
  if (!orbits::setFastKernel(kKernel)) {
    state.SkipWithError("the processor lacks this kernel");
    return;
  }
  orbits::setMathPath(kPath);
  runSteps<orbits::stepRungeKutta>(state);
  orbits::setMathPath(orbits::MathPath::kFast);
  orbits::setFastKernel(orbits::avx2Available() ? orbits::FastKernel::kAvx2 : orbits::FastKernel::kScalar);
}

void BM_Step(benchmark::State& state) { runSteps<orbits::stepRungeKutta>(state); }
void BM_StepBare(benchmark::State& state) { runSteps<bareStep>(state); }
void BM_StepReference(benchmark::State& state) {
  runPath<orbits::MathPath::kExactReference, orbits::FastKernel::kScalar>(state);
}
void BM_StepScalar(benchmark::State& state) {
  runPath<orbits::MathPath::kFast, orbits::FastKernel::kScalar>(state);
}

BENCHMARK(BM_Step)->Arg(2)->Arg(4)->Arg(10);
BENCHMARK(BM_StepReference)->Arg(2)->Arg(4)->Arg(10);
BENCHMARK(BM_StepScalar)->Arg(2)->Arg(4)->Arg(10);
BENCHMARK(BM_StepBare)->Arg(2)->Arg(4)->Arg(10);

}  // namespace
