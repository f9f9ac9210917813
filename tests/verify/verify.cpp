// Checks the fast path's sine and cosine against the extended functions the
// reference arithmetic uses, for every single from 0 up to the single just
// above pi/2 (every angle a stored pairAngle can hold): the gap must stay
// within kSinCosGap units of 2^-53 of the value, and the four- and
// eight-lane kernels must give the very same doubles as the one-lane kernel.  It also lists the
// angles at which rounding the double sine or cosine straight to a single
// would differ from the reference (the checked store must refuse those).
// Then it runs 1, 3 and 9 catalogue planets for `steps` steps (default two
// million) with the reference arithmetic and with every kernel of the fast
// path the processor has: the state after every step, folded into one hash,
// must be the same, and the kernels must give the same derivatives back to
// the reference arithmetic.
//
//   verify [threads [steps]]
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "../unit/ext_values.h"
#include "core/catalogue.h"
#include "core/fast/derivatives_fast.h"
#include "core/math_path.h"
#include "core/runge_kutta.h"
#include "machine/numeric.h"

namespace {

using orbits::Ext;
namespace fast = orbits::fast;

constexpr std::uint32_t kLastAngle = 0x3FC90FDB;  // the single nearest pi/2, just above it
constexpr std::uint32_t kChunk = 1 << 16;
constexpr int kListed = 20;

struct Findings {
  double worstSine = 0, worstCosine = 0;  // gaps in units of 2^-53 |value|
  float worstSineAngle = 0, worstCosineAngle = 0;
  std::uint64_t beyondBound = 0;
  std::uint64_t lanesDiffer = 0;
  std::uint64_t unsafeRounding = 0;    // the double rounds to another single
  std::uint64_t unsafeAccepted = 0;    // ... and the check let it through
  std::vector<float> unsafeAngles;

  void merge(const Findings& o) {
    if (o.worstSine > worstSine) worstSine = o.worstSine, worstSineAngle = o.worstSineAngle;
    if (o.worstCosine > worstCosine) worstCosine = o.worstCosine, worstCosineAngle = o.worstCosineAngle;
    beyondBound += o.beyondBound;
    lanesDiffer += o.lanesDiffer;
    unsafeRounding += o.unsafeRounding;
    unsafeAccepted += o.unsafeAccepted;
    for (float a : o.unsafeAngles)
      if (unsafeAngles.size() < kListed) unsafeAngles.push_back(a);
  }
};

// The gap in units of 2^-53 |fastValue|; a zero must be matched exactly.
double gapOf(double fastValue, long double reference) {
  const long double gap = fabsl(static_cast<long double>(fastValue) - reference);
  if (fastValue == 0) return gap == 0 ? 0 : INFINITY;
  return static_cast<double>(gap / (fabsl(static_cast<long double>(fastValue)) * 0x1p-53L));
}

void checkOne(float angle, double sine, double cosine, Findings& f) {
  Ext sineRef, cosineRef;
  orbits::sinCosExt(angle, sineRef, cosineRef);
  const double gaps[2] = {gapOf(sine, longDoubleOf(sineRef)), gapOf(cosine, longDoubleOf(cosineRef))};
  const double values[2] = {sine, cosine};
  const long double refs[2] = {longDoubleOf(sineRef), longDoubleOf(cosineRef)};
  if (gaps[0] > f.worstSine) f.worstSine = gaps[0], f.worstSineAngle = angle;
  if (gaps[1] > f.worstCosine) f.worstCosine = gaps[1], f.worstCosineAngle = angle;
  for (int n = 0; n < 2; ++n) {
    if (gaps[n] > fast::kSinCosGap) ++f.beyondBound;
    if (static_cast<float>(values[n]) != static_cast<float>(refs[n])) {
      ++f.unsafeRounding;
      // A force of 1 N: the product is the function value itself.
      if (fast::provable(values[n], std::fabs(values[n]) * (fast::kProductGap * 0x1p-53)))
        ++f.unsafeAccepted;
      if (f.unsafeAngles.size() < kListed) f.unsafeAngles.push_back(angle);
    }
  }
}

// The vector kernels' sine and cosine, where the processor has them.
using WideSinCos = void (*)(const float*, double*, double*, int);
std::vector<WideSinCos> wideKernels() {
  std::vector<WideSinCos> k;
  if (orbits::avx2Available()) k.push_back(fast::fastSinCosAvx2);
  if (orbits::avx512Available()) k.push_back(fast::fastSinCosAvx512);
  return k;
}

void checkRange(std::uint32_t first, std::uint32_t end, Findings& f) {
  std::vector<float> angles(end - first);
  std::vector<double> sines(angles.size()), cosines(angles.size());
  for (std::uint32_t b = first; b < end; ++b) angles[b - first] = std::bit_cast<float>(b);
  std::vector<double> oneSines(angles.size()), oneCosines(angles.size());
  for (std::size_t n = 0; n < angles.size(); ++n) {
    fast::fastSinCos(angles[n], oneSines[n], oneCosines[n]);
    checkOne(angles[n], oneSines[n], oneCosines[n], f);
  }
  for (WideSinCos sinCos : wideKernels()) {
    sinCos(angles.data(), sines.data(), cosines.data(), static_cast<int>(angles.size()));
    for (std::size_t n = 0; n < angles.size(); ++n)
      if (std::bit_cast<std::uint64_t>(oneSines[n]) != std::bit_cast<std::uint64_t>(sines[n]) ||
          std::bit_cast<std::uint64_t>(oneCosines[n]) != std::bit_cast<std::uint64_t>(cosines[n]))
        ++f.lanesDiffer;
  }
}

// A run of catalogue bodies: the hash of its states step after step, how it
// ended and how often the fast path gave work back.
struct RunRecord {
  std::uint64_t hash = 0xcbf29ce484222325;  // FNV-1a
  long steps = 0;
  int faultCode = 0;
  orbits::FastPathCounts counts;
};

RunRecord recordRun(int bodyCount, long steps, void (*step)(orbits::Simulation&)) {
  orbits::Simulation sim;
  orbits::startUp(sim);
  sim.bodyCount = static_cast<std::int16_t>(bodyCount);
  sim.planetCount = static_cast<std::int16_t>(bodyCount - 1);
  sim.timeStep = 172800;
  orbits::prepareRun(sim);
  RunRecord r;
  orbits::fastPathCounts() = {};
  try {
    for (; r.steps < steps; ++r.steps) {
      step(sim);
      sim.simTime = orbits::toSingle(Ext(sim.timeStep) + sim.simTime);
      for (int k = 1; k <= orbits::kStateLength; ++k) {
        r.hash ^= std::bit_cast<std::uint32_t>(sim.state[k]);
        r.hash *= 0x100000001b3;
      }
    }
  } catch (const orbits::RunTimeError& e) {
    r.faultCode = e.code;
  }
  r.counts = orbits::fastPathCounts();
  return r;
}

const char* kernelName(orbits::FastKernel k) {
  switch (k) {
    case orbits::FastKernel::kAvx512: return "eight-lane";
    case orbits::FastKernel::kAvx2: return "four-lane";
    case orbits::FastKernel::kScalar: break;
  }
  return "one-lane";
}

// The reference runs on threads of their own (the reference step reads no
// choice); the fast runs kernel after kernel, the body counts side by side,
// since the kernel is chosen for the whole program.
bool checkRuns(long steps) {
  constexpr int kBodyCounts[] = {2, 4, 10};
  constexpr int kRuns = 3;
  RunRecord reference[kRuns];
  std::vector<std::thread> referenceThreads;
  for (int n = 0; n < kRuns; ++n)
    referenceThreads.emplace_back(
        [&, n] { reference[n] = recordRun(kBodyCounts[n], steps, orbits::stepRungeKuttaExactReference); });
  bool passed = true;
  std::vector<std::pair<orbits::FastKernel, RunRecord>> fast[kRuns];
  const orbits::FastKernel before = orbits::fastKernel();
  orbits::setMathPath(orbits::MathPath::kFast);
  for (orbits::FastKernel kernel :
       {orbits::FastKernel::kScalar, orbits::FastKernel::kAvx2, orbits::FastKernel::kAvx512}) {
    if (!orbits::setFastKernel(kernel)) {
      std::printf("runs: the %s kernel is not available\n", kernelName(kernel));
      continue;
    }
    std::vector<std::thread> fastThreads;
    for (int n = 0; n < kRuns; ++n) fast[n].emplace_back(kernel, RunRecord{});
    for (int n = 0; n < kRuns; ++n)
      fastThreads.emplace_back([&, n] { fast[n].back().second = recordRun(kBodyCounts[n], steps, orbits::stepRungeKutta); });
    for (auto& t : fastThreads) t.join();
  }
  orbits::setFastKernel(before);
  for (auto& t : referenceThreads) t.join();
  for (int n = 0; n < kRuns; ++n) {
    const RunRecord& ref = reference[n];
    std::printf("runs: %d bodies, %ld steps, reference hash %016llx%s\n", kBodyCounts[n], ref.steps,
                static_cast<unsigned long long>(ref.hash), ref.faultCode != 0 ? " (ended by a fault)" : "");
    for (const auto& [kernel, got] : fast[n]) {
      const bool same = got.hash == ref.hash && got.steps == ref.steps && got.faultCode == ref.faultCode;
      const bool sameFallbacks = got.counts.derivativeFallbacks == fast[n].front().second.counts.derivativeFallbacks &&
                                 got.counts.combinationFallbacks == fast[n].front().second.counts.combinationFallbacks &&
                                 got.counts.stepReplays == fast[n].front().second.counts.stepReplays;
      std::printf("  %-10s hash %016llx %s; derivatives given back %llu of %llu, combinations in extended %llu, "
                  "steps replayed %llu%s\n",
                  kernelName(kernel), static_cast<unsigned long long>(got.hash), same ? "same" : "DIFFERS",
                  static_cast<unsigned long long>(got.counts.derivativeFallbacks),
                  static_cast<unsigned long long>(got.counts.derivativeCalls),
                  static_cast<unsigned long long>(got.counts.combinationFallbacks),
                  static_cast<unsigned long long>(got.counts.stepReplays),
                  sameFallbacks ? "" : " (counts differ from the one-lane kernel's)");
      passed = passed && same && sameFallbacks;
    }
  }
  return passed;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1]))
                                    : std::max(1u, std::thread::hardware_concurrency());
  const long steps = argc > 2 ? std::atol(argv[2]) : 2000000;
  std::atomic<std::uint64_t> next{0};
  std::mutex merging;
  Findings all;
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      Findings mine;
      for (;;) {
        const std::uint64_t first = next.fetch_add(kChunk);
        if (first > kLastAngle) break;
        const std::uint64_t end = std::min<std::uint64_t>(first + kChunk, std::uint64_t{kLastAngle} + 1);
        checkRange(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end), mine);
      }
      const std::lock_guard<std::mutex> lock(merging);
      all.merge(mine);
    });
  for (auto& t : pool) t.join();

  std::printf("angles checked: %u (0 to %.9g), %u threads, four-lane kernel %s, eight-lane kernel %s\n",
              kLastAngle + 1, static_cast<double>(std::bit_cast<float>(kLastAngle)), threads,
              orbits::avx2Available() ? "compared" : "not available",
              orbits::avx512Available() ? "compared" : "not available");
  std::printf("largest gap, sine:   %.4f x 2^-53 |sin| at %.9g\n", all.worstSine,
              static_cast<double>(all.worstSineAngle));
  std::printf("largest gap, cosine: %.4f x 2^-53 |cos| at %.9g\n", all.worstCosine,
              static_cast<double>(all.worstCosineAngle));
  std::printf("bound used: %.1f; values beyond it: %llu\n", fast::kSinCosGap,
              static_cast<unsigned long long>(all.beyondBound));
  std::printf("vector-kernel results differing from one-lane: %llu\n",
              static_cast<unsigned long long>(all.lanesDiffer));
  std::printf("values whose unchecked rounding to a single is wrong: %llu, accepted by the check: %llu\n",
              static_cast<unsigned long long>(all.unsafeRounding),
              static_cast<unsigned long long>(all.unsafeAccepted));
  for (float a : all.unsafeAngles)
    std::printf("  angle %a (%.9g)\n", static_cast<double>(a), static_cast<double>(a));
  const bool anglesPassed = all.beyondBound == 0 && all.lanesDiffer == 0 && all.unsafeAccepted == 0;
  const bool passed = checkRuns(steps) && anglesPassed;
  std::puts(passed ? "verify: passed" : "verify: FAILED");
  return passed ? 0 : 1;
}
