// Checks the fast path's sine and cosine against the extended functions the
// reference arithmetic uses, for every single from 0 up to the single just
// above pi/2 (every angle a stored pairAngle can hold): the gap must stay
// within kSinCosGap units of 2^-53 of the value, and the vector
// kernels must give the very same doubles as the one-lane kernel, or, where
// they fuse multiply-adds, stay within the gap themselves.  It also lists the
// angles at which rounding the double sine or cosine straight to a single
// would differ from the reference (the checked store must refuse those).
// Then it runs 1, 3 and 9 catalogue planets for `steps` steps (default two
// million) with the reference arithmetic and with every kernel of the fast
// path the processor has: the state after every step, folded into one hash,
// must be the same, and the kernels that do not fuse must give the same
// derivatives back to the reference arithmetic.
// The extended sine, cosine and arctangent themselves are compared with
// MPFR: the sine and cosine at every one of those angles, the arctangent
// on the quotients of a logged nine-planet run, on random arguments of every
// size and on arguments constructed near rounding boundaries.
//
// With `kernels` after them it checks only what depends on the kernels: the
// vector kernels' sine and cosine against the one-lane kernel's (or the
// extended functions) at every angle, and the runs (for an emulated processor, where the
// comparisons with the extended functions and MPFR would take hours).
//
// With a kernel's name after them (scalar, avx2, avx512, neon, simd128) it
// only runs 9 catalogue planets for `steps` steps on that kernel: run twice
// under an emulator that counts instructions, the difference is the cost of
// the steps alone.
//
//   verify [threads [steps [kernels | KERNEL]]]
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "../unit/ext_values.h"
#include "core/catalogue.h"
#include "core/derivatives.h"
#include "core/fast/derivatives_fast.h"
#include "core/math_path.h"
#include "core/runge_kutta.h"
#include "core/runge_kutta_step.h"
#include "machine/elementary.h"
#include "machine/numeric.h"
#include "mpfr_reference.h"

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
  std::uint64_t unsafeRounding = 0;  // the double rounds to another single
  std::uint64_t unsafeAccepted = 0;  // ... and the check let it through
  std::vector<float> unsafeAngles;
  std::uint64_t notCorrectlyRounded = 0;  // sinCosExt against MPFR
  std::vector<float> wrongAngles;
  std::uint64_t wideEvaluations = 0;  // the quick evaluation could not decide

  void merge(const Findings& o) {
    if (o.worstSine > worstSine) worstSine = o.worstSine, worstSineAngle = o.worstSineAngle;
    if (o.worstCosine > worstCosine)
      worstCosine = o.worstCosine, worstCosineAngle = o.worstCosineAngle;
    beyondBound += o.beyondBound;
    lanesDiffer += o.lanesDiffer;
    unsafeRounding += o.unsafeRounding;
    unsafeAccepted += o.unsafeAccepted;
    for (float a : o.unsafeAngles)
      if (unsafeAngles.size() < kListed) unsafeAngles.push_back(a);
    notCorrectlyRounded += o.notCorrectlyRounded;
    wideEvaluations += o.wideEvaluations;
    for (float a : o.wrongAngles)
      if (wrongAngles.size() < kListed) wrongAngles.push_back(a);
  }
};

// The gap in units of 2^-53 |fastValue|; a zero must be matched exactly.
double gapOf(double fastValue, long double reference) {
  const long double gap = fabsl(static_cast<long double>(fastValue) - reference);
  if (fastValue == 0) return gap == 0 ? 0 : INFINITY;
  return static_cast<double>(gap / (fabsl(static_cast<long double>(fastValue)) * 0x1p-53L));
}

// A kernel's sine and cosine at one angle against the extended functions
// (and those, withMpfr, against MPFR).
void checkOne(float angle, double sine, double cosine, Findings& f, bool withMpfr = true) {
  Ext sineRef, cosineRef;
  orbits::sinCosExt(angle, sineRef, cosineRef);
  if (withMpfr) {
    orbits::ExtParts sineMpfr, cosineMpfr;
    orbits::mpfr_reference::sinCosOf(orbits::partsOf(angle), sineMpfr, cosineMpfr);
    if (!(orbits::partsOf(sineRef) == sineMpfr) || !(orbits::partsOf(cosineRef) == cosineMpfr)) {
      ++f.notCorrectlyRounded;
      if (f.wrongAngles.size() < kListed) f.wrongAngles.push_back(angle);
    }
  }
  const double gaps[2] = {gapOf(sine, longDoubleOf(sineRef)),
                          gapOf(cosine, longDoubleOf(cosineRef))};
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

// The vector kernels, where the processor has them.
std::vector<const fast::KernelSet*> wideKernels() {
  std::vector<const fast::KernelSet*> k;
  for (orbits::FastKernel kernel : orbits::kFastKernels)
    if (kernel != orbits::FastKernel::kScalar && orbits::kernelAvailable(kernel))
      k.push_back(&fast::kernelSet(kernel));
  return k;
}

void checkRange(std::uint32_t first, std::uint32_t end, bool kernelsOnly, Findings& f) {
  std::vector<float> angles(end - first);
  std::vector<double> sines(angles.size()), cosines(angles.size());
  for (std::uint32_t b = first; b < end; ++b) angles[b - first] = std::bit_cast<float>(b);
  std::vector<double> oneSines(angles.size()), oneCosines(angles.size());
  for (std::size_t n = 0; n < angles.size(); ++n) {
    fast::fastSinCos(angles[n], oneSines[n], oneCosines[n]);
    if (!kernelsOnly) checkOne(angles[n], oneSines[n], oneCosines[n], f);
  }
  // A kernel that fuses is checked against the extended functions on its
  // own; the others must give the one-lane kernel's very doubles.
  for (const fast::KernelSet* kernel : wideKernels()) {
    kernel->sinCos(angles.data(), sines.data(), cosines.data(), static_cast<int>(angles.size()));
    for (std::size_t n = 0; n < angles.size(); ++n) {
      if (kernel->fused) checkOne(angles[n], sines[n], cosines[n], f, false);
      else if (std::bit_cast<std::uint64_t>(oneSines[n]) !=
                   std::bit_cast<std::uint64_t>(sines[n]) ||
               std::bit_cast<std::uint64_t>(oneCosines[n]) !=
                   std::bit_cast<std::uint64_t>(cosines[n]))
        ++f.lanesDiffer;
    }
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

// The reference runs on threads of their own (the reference step reads no
// choice); the fast runs kernel after kernel, the body counts side by side,
// since the kernel is chosen for the whole program.
bool checkRuns(long steps) {
  constexpr int kBodyCounts[] = {2, 4, 10};
  constexpr int kRuns = 3;
  RunRecord reference[kRuns];
  std::vector<std::thread> referenceThreads;
  for (int n = 0; n < kRuns; ++n)
    referenceThreads.emplace_back([&, n] {
      reference[n] = recordRun(kBodyCounts[n], steps, orbits::stepRungeKuttaExactReference);
    });
  bool passed = true;
  std::vector<std::pair<orbits::FastKernel, RunRecord>> fast[kRuns];
  const orbits::FastKernel before = orbits::fastKernel();
  orbits::setMathPath(orbits::MathPath::kFast);
  for (orbits::FastKernel kernel : orbits::kFastKernels) {
    if (!orbits::setFastKernel(kernel)) {
      std::printf("runs: the %s kernel is not available\n", orbits::kernelName(kernel));
      continue;
    }
    std::vector<std::thread> fastThreads;
    for (int n = 0; n < kRuns; ++n) fast[n].emplace_back(kernel, RunRecord{});
    for (int n = 0; n < kRuns; ++n)
      fastThreads.emplace_back([&, n] {
        fast[n].back().second = recordRun(kBodyCounts[n], steps, orbits::stepRungeKutta);
      });
    for (auto& t : fastThreads) t.join();
  }
  orbits::setFastKernel(before);
  for (auto& t : referenceThreads) t.join();
  for (int n = 0; n < kRuns; ++n) {
    const RunRecord& ref = reference[n];
    std::printf("runs: %d bodies, %ld steps, reference hash %016llx%s\n", kBodyCounts[n], ref.steps,
                static_cast<unsigned long long>(ref.hash),
                ref.faultCode != 0 ? " (ended by a fault)" : "");
    for (const auto& [kernel, got] : fast[n]) {
      const bool same =
          got.hash == ref.hash && got.steps == ref.steps && got.faultCode == ref.faultCode;
      // (A kernel that fuses computes other doubles, so it may give back
      // others: its counts are told, not compared.)
      const bool sameFallbacks =
          fast::kernelSet(kernel).fused ||
          (got.counts.derivativeFallbacks == fast[n].front().second.counts.derivativeFallbacks &&
           got.counts.combinationFallbacks == fast[n].front().second.counts.combinationFallbacks &&
           got.counts.stepReplays == fast[n].front().second.counts.stepReplays);
      std::printf(
          "  %-10s hash %016llx %s; derivatives given back %llu of %llu, combinations in extended "
          "%llu, "
          "steps replayed %llu%s\n",
          orbits::kernelName(kernel), static_cast<unsigned long long>(got.hash),
          same ? "same" : "DIFFERS",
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

namespace ref = orbits::mpfr_reference;

// The reference step with plain stores, its derivative logging the
// arctangent arguments it forms: dy over the clamped dx of every pair.
struct LoggedArithmetic {
  using Real = Ext;
  static constexpr int kEntries = orbits::kStateLength;
  static constexpr bool kClock = true;
  template <typename Body>
  bool pass(const orbits::StateVector&, const orbits::StateVector&, Body body) const {
    body(orbits::PlainStore{});
    return true;
  }
  bool clock(orbits::Simulation& sim, Real value, orbits::FaultSite) const {
    sim.stageTime = orbits::PlainStore{}(value);
    return true;
  }
};

std::vector<orbits::ExtParts> runQuotients(int planets, int steps) {
  orbits::Simulation sim;
  orbits::startUp(sim);
  sim.bodyCount = static_cast<std::int16_t>(planets + 1);
  sim.timeStep = 172800;
  orbits::prepareRun(sim);
  static std::vector<orbits::ExtParts>* log = nullptr;
  std::vector<orbits::ExtParts> out;
  log = &out;
  for (int n = 0; n < steps; ++n)
    orbits::rungeKuttaStep(sim, LoggedArithmetic{}, [](orbits::Simulation& s) {
      orbits::computeDerivativesUnchecked(s);
      for (int i = 1; i < s.bodyCount; ++i)
        for (int j = i + 1; j <= s.bodyCount; ++j)
          log->push_back(orbits::partsOf(Ext(s.pairs.pairDy[j][i]) / s.pairs.pairDx[j][i]));
    });
  return out;
}

struct AtanFindings {
  std::uint64_t checked = 0, wrong = 0, wide = 0;
  std::vector<orbits::ExtParts> wrongArguments;
};

// Checks atanExt against MPFR on arguments(n), n < count, in parallel.
template <typename Arguments>
AtanFindings checkAtan(std::uint64_t count, unsigned threads, Arguments arguments) {
  std::atomic<std::uint64_t> next{0};
  std::mutex merging;
  AtanFindings all;
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      AtanFindings mine;
      const std::uint64_t wideBefore = orbits::elementary_detail::slowEvaluations();
      for (;;) {
        const std::uint64_t first = next.fetch_add(kChunk);
        if (first >= count) break;
        for (std::uint64_t n = first; n < std::min<std::uint64_t>(first + kChunk, count); ++n) {
          const orbits::ExtParts x = arguments(n);
          ++mine.checked;
          if (!(orbits::partsOf(orbits::atanExt(orbits::fromParts(x))) == ref::atanOf(x))) {
            ++mine.wrong;
            if (mine.wrongArguments.size() < kListed) mine.wrongArguments.push_back(x);
          }
        }
      }
      mine.wide = orbits::elementary_detail::slowEvaluations() - wideBefore;
      const std::lock_guard<std::mutex> lock(merging);
      all.wide += mine.wide;
      all.checked += mine.checked;
      all.wrong += mine.wrong;
      for (const auto& x : mine.wrongArguments)
        if (all.wrongArguments.size() < kListed) all.wrongArguments.push_back(x);
    });
  for (auto& t : pool) t.join();
  return all;
}

// A reproducible random extended value per index: 2^low <= |x| < 2^(high+1).
orbits::ExtParts randomExt(std::uint64_t n, int low, int high) {
  std::uint64_t z = n * 0x9E3779B97F4A7C15u + 0x632BE59BD9B4E019u;
  auto mix = [&z] {
    z += 0x9E3779B97F4A7C15u;
    std::uint64_t r = z;
    r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9u;
    r = (r ^ (r >> 27)) * 0x94D049BB133111EBu;
    return r ^ (r >> 31);
  };
  const std::uint64_t a = mix(), b = mix();
  orbits::ExtParts p;
  p.negative = (b & 1) != 0;
  p.exponent = static_cast<std::uint16_t>(
      orbits::kExtExponentBias + low +
      static_cast<int>((b >> 1) % static_cast<std::uint64_t>(high - low + 1)));
  p.significand = a | (std::uint64_t{1} << 63);
  return p;
}

bool reportAtan(const char* what, const AtanFindings& f) {
  std::printf(
      "arctangent, %s: %llu checked against MPFR, %llu not correctly rounded, %llu evaluated "
      "wide\n",
      what, static_cast<unsigned long long>(f.checked), static_cast<unsigned long long>(f.wrong),
      static_cast<unsigned long long>(f.wide));
  for (const auto& x : f.wrongArguments)
    std::printf("  argument %Lg\n", orbits::longDoubleOf(orbits::fromParts(x)));
  return f.wrong == 0;
}

bool verifyAtan(unsigned threads) {
  bool passed = true;
  std::vector<orbits::ExtParts> logged = runQuotients(9, 100000);
  const std::vector<orbits::ExtParts> three = runQuotients(3, 100000);
  logged.insert(logged.end(), three.begin(), three.end());
  passed &=
      reportAtan("quotients of 10^5-step runs (9 and 3 planets)",
                 checkAtan(logged.size(), threads, [&](std::uint64_t n) { return logged[n]; }));
  passed &= reportAtan(
      "random values, 2^-40 to 2^71",
      checkAtan(50'000'000, threads, [](std::uint64_t n) { return randomExt(n, -40, 70); }));
  // Quotients of two random singles of any size, as the program forms them.
  passed &=
      reportAtan("quotients of random singles", checkAtan(30'000'000, threads, [](std::uint64_t n) {
                   const orbits::ExtParts a = randomExt(2 * n + 1, -126, 127),
                                          b = randomExt(2 * n + 2, -126, 127);
                   const float fa = orbits::singleOf(orbits::fromParts(a));
                   const float fb = orbits::singleOf(orbits::fromParts(b));
                   return orbits::partsOf(Ext(fa) / fb);
                 }));
  // Arguments whose arctangent lies very near a midpoint.
  std::vector<orbits::ExtParts> hard = ref::atanNearMidpointsBelowHalfPi(0, 200000);
  const auto small = ref::nearMidpointsOfSmallArguments(ref::Function::kAtan, 0, 64);
  hard.insert(hard.end(), small.begin(), small.end());
  std::uint64_t within120 = 0;
  for (const auto& x : hard)
    if (ref::log2DistanceToMidpoint(ref::Function::kAtan, x) < -120) ++within120;
  std::printf("arguments constructed near midpoints: %zu, %llu of them within 2^-120 relative\n",
              hard.size(), static_cast<unsigned long long>(within120));
  passed &= reportAtan("arguments near midpoints",
                       checkAtan(hard.size(), threads, [&](std::uint64_t n) { return hard[n]; }));
  return passed;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1]))
                                    : std::max(1u, std::thread::hardware_concurrency());
  const long steps = argc > 2 ? std::atol(argv[2]) : 2000000;
  const bool kernelsOnly = argc > 3 && std::string_view(argv[3]) == "kernels";
  if (orbits::FastKernel kernel; argc > 3 && orbits::kernelNamed(argv[3], kernel)) {
    if (!orbits::setFastKernel(kernel)) {
      std::printf("the %s kernel is not available\n", argv[3]);
      return 1;
    }
    const RunRecord r = recordRun(10, steps, orbits::stepRungeKutta);
    std::printf("%s: 9 planets, %ld steps, hash %016llx\n", argv[3], r.steps,
                static_cast<unsigned long long>(r.hash));
    return 0;
  }
  std::atomic<std::uint64_t> next{0};
  std::mutex merging;
  Findings all;
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      Findings mine;
      const std::uint64_t wideBefore = orbits::elementary_detail::slowEvaluations();
      for (;;) {
        const std::uint64_t first = next.fetch_add(kChunk);
        if (first > kLastAngle) break;
        const std::uint64_t end =
            std::min<std::uint64_t>(first + kChunk, std::uint64_t{kLastAngle} + 1);
        checkRange(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end), kernelsOnly,
                   mine);
      }
      mine.wideEvaluations = orbits::elementary_detail::slowEvaluations() - wideBefore;
      const std::lock_guard<std::mutex> lock(merging);
      all.merge(mine);
    });
  for (auto& t : pool) t.join();

  std::printf("angles checked: %u (0 to %.9g), %u threads; vector kernels compared:",
              kLastAngle + 1, static_cast<double>(std::bit_cast<float>(kLastAngle)), threads);
  for (orbits::FastKernel kernel : orbits::kFastKernels)
    if (kernel != orbits::FastKernel::kScalar && orbits::kernelAvailable(kernel))
      std::printf(" %s", orbits::kernelName(kernel));
  std::puts("");
  if (kernelsOnly) {
    std::printf("vector-kernel results differing from one-lane: %llu\n",
                static_cast<unsigned long long>(all.lanesDiffer));
    std::printf("fused kernels: values beyond the bound %llu, unsafe and accepted %llu\n",
                static_cast<unsigned long long>(all.beyondBound),
                static_cast<unsigned long long>(all.unsafeAccepted));
    const bool passed =
        checkRuns(steps) && all.lanesDiffer == 0 && all.beyondBound == 0 && all.unsafeAccepted == 0;
    std::puts(passed ? "verify (the kernels only): passed" : "verify (the kernels only): FAILED");
    return passed ? 0 : 1;
  }
  std::printf("largest gap, sine:   %.4f x 2^-53 |sin| at %.9g\n", all.worstSine,
              static_cast<double>(all.worstSineAngle));
  std::printf("largest gap, cosine: %.4f x 2^-53 |cos| at %.9g\n", all.worstCosine,
              static_cast<double>(all.worstCosineAngle));
  std::printf("bound used: %.1f; values beyond it: %llu\n", fast::kSinCosGap,
              static_cast<unsigned long long>(all.beyondBound));
  std::printf("vector-kernel results differing from one-lane: %llu\n",
              static_cast<unsigned long long>(all.lanesDiffer));
  std::printf(
      "values whose unchecked rounding to a single is wrong: %llu, accepted by the check: %llu\n",
      static_cast<unsigned long long>(all.unsafeRounding),
      static_cast<unsigned long long>(all.unsafeAccepted));
  for (float a : all.unsafeAngles)
    std::printf("  angle %a (%.9g)\n", static_cast<double>(a), static_cast<double>(a));
  std::printf(
      "extended sine and cosine not correctly rounded (against MPFR): %llu; evaluated wide: %llu\n",
      static_cast<unsigned long long>(all.notCorrectlyRounded),
      static_cast<unsigned long long>(all.wideEvaluations));
  for (float a : all.wrongAngles)
    std::printf("  angle %a (%.9g)\n", static_cast<double>(a), static_cast<double>(a));
  const bool anglesPassed = all.beyondBound == 0 && all.lanesDiffer == 0 &&
                            all.unsafeAccepted == 0 && all.notCorrectlyRounded == 0;
  const bool atanPassed = verifyAtan(threads);
  const bool passed = checkRuns(steps) && anglesPassed && atanPassed;
  std::puts(passed ? "verify: passed" : "verify: FAILED");
  return passed ? 0 : 1;
}
