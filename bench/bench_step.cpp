// One Runge-Kutta step of the catalogue bodies, with the program's fault
// checks (BM_Step) and, side by side, the reference step with no checks at
// all (BM_StepBare), so that the cost of the checks shows.
// BM_Step runs the program's default, the fast path with the best kernel the
// processor has, or the kernel ORBITS_KERNEL names (scalar, avx2, avx512,
// neon, simd128); BM_StepReference the reference arithmetic;
// BM_StepKernel/<name> the fast path with each kernel the processor has.
// The fast path's counters tell how often it gave a derivative back to the
// reference arithmetic.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/catalogue.h"
#include "core/derivatives.h"
#include "core/math_path.h"
#include "core/runge_kutta.h"
#include "core/runge_kutta_step.h"

namespace {

using orbits::kStateLength;
using orbits::Simulation;

Simulation catalogueRun(int bodyCount) {
  Simulation sim;
  orbits::startUp(sim);
  sim.bodyCount = static_cast<std::int16_t>(bodyCount);
  sim.timeStep = 172800;
  orbits::prepareRun(sim);
  return sim;
}

// The reference step with no look at any fault: the program's step and
// derivative with plain stores only.
struct BareArithmetic {
  using Real = orbits::Ext;
  static constexpr int kEntries = kStateLength;
  static constexpr bool kClock = true;
  template <typename Body>
  bool pass(const orbits::StateVector&, const orbits::StateVector&, Body body) const {
    body(orbits::PlainStore{});
    return true;
  }
  bool clock(Simulation& sim, Real value, orbits::FaultSite) const {
    sim.stageTime = orbits::PlainStore{}(value);
    return true;
  }
};

void bareStep(Simulation& sim) {
  orbits::rungeKuttaStep(sim, BareArithmetic{}, orbits::computeDerivativesUnchecked);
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
    state.counters["fallbacks_per_M_derivatives"] =
        fallbacks * 1e6 / static_cast<double>(counts.derivativeCalls);
    state.counters["fallbacks_per_M_stores"] =
        fallbacks * 1e6 / static_cast<double>(counts.checkedStores);
    state.counters["combinations_in_extended_per_M"] =
        static_cast<double>(counts.combinationFallbacks) * 1e6 /
        (static_cast<double>(state.iterations()) * 40);
    state.counters["step_replays"] = static_cast<double>(counts.stepReplays);
  }
}

// The whole run in one arithmetic: the path and kernel set for the
// benchmark, the program's default put back afterwards.
void runPath(benchmark::State& state, orbits::MathPath path, orbits::FastKernel kernel) {
  if (!orbits::setFastKernel(kernel)) {
    state.SkipWithError("the processor lacks this kernel");
    return;
  }
  orbits::setMathPath(path);
  runSteps<orbits::stepRungeKutta>(state);
  orbits::setMathPath(orbits::MathPath::kFast);
  orbits::setFastKernel(orbits::bestKernel());
}

// The kernel BM_Step runs: the one ORBITS_KERNEL names, or the default.
orbits::FastKernel stepKernel() {
  orbits::FastKernel kernel = orbits::bestKernel();
  if (const char* name = std::getenv("ORBITS_KERNEL"); name && !orbits::kernelNamed(name, kernel))
    std::fprintf(stderr, "ORBITS_KERNEL=%s names no kernel: BM_Step runs %s\n", name,
                 orbits::kernelName(kernel));
  return kernel;
}

void BM_Step(benchmark::State& state) {
  static const orbits::FastKernel kernel = stepKernel();
  state.SetLabel(orbits::kernelName(kernel));
  runPath(state, orbits::MathPath::kFast, kernel);
}
void BM_StepBare(benchmark::State& state) { runSteps<bareStep>(state); }
void BM_StepReference(benchmark::State& state) {
  runPath(state, orbits::MathPath::kExactReference, orbits::FastKernel::kScalar);
}

BENCHMARK(BM_Step)->Arg(2)->Arg(4)->Arg(10);
BENCHMARK(BM_StepReference)->Arg(2)->Arg(4)->Arg(10);
BENCHMARK(BM_StepBare)->Arg(2)->Arg(4)->Arg(10);

// Every kernel the processor has, by name.
const bool kKernelsRegistered = [] {
  for (orbits::FastKernel kernel : orbits::kFastKernels) {
    if (!orbits::kernelAvailable(kernel)) continue;
    const std::string name = std::string("BM_StepKernel/") + orbits::kernelName(kernel);
    benchmark::RegisterBenchmark(
        name.c_str(),
        [kernel](benchmark::State& state) { runPath(state, orbits::MathPath::kFast, kernel); })
        ->Arg(2)
        ->Arg(4)
        ->Arg(10);
  }
  return true;
}();

}  // namespace
