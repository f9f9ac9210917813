// Checks the fast path's sine and cosine against the extended functions the
// reference arithmetic uses, for every single from 0 up to the single just
// above pi/2 (every angle a stored pairAngle can hold): the gap must stay
// within kSinCosGap units of 2^-53 of the value, and the four-lane kernel
// must give the very same doubles as the one-lane kernel.  It also lists the
// angles at which rounding the double sine or cosine straight to a single
// would differ from the reference (the checked store must refuse those).
//
//   verify [threads]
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
#include "core/fast/derivatives_fast.h"
#include "core/math_path.h"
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

void checkRange(std::uint32_t first, std::uint32_t end, bool avx2, Findings& f) {
  std::vector<float> angles(end - first);
  std::vector<double> sines(angles.size()), cosines(angles.size());
  for (std::uint32_t b = first; b < end; ++b) angles[b - first] = std::bit_cast<float>(b);
  if (avx2) fast::fastSinCosAvx2(angles.data(), sines.data(), cosines.data(), static_cast<int>(angles.size()));
  for (std::size_t n = 0; n < angles.size(); ++n) {
    double sine, cosine;
    fast::fastSinCos(angles[n], sine, cosine);
    if (avx2 && (std::bit_cast<std::uint64_t>(sine) != std::bit_cast<std::uint64_t>(sines[n]) ||
                 std::bit_cast<std::uint64_t>(cosine) != std::bit_cast<std::uint64_t>(cosines[n])))
      ++f.lanesDiffer;
    checkOne(angles[n], sine, cosine, f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1]))
                                    : std::max(1u, std::thread::hardware_concurrency());
  const bool avx2 = orbits::avx2Available();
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
        checkRange(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end), avx2, mine);
      }
      const std::lock_guard<std::mutex> lock(merging);
      all.merge(mine);
    });
  for (auto& t : pool) t.join();

  std::printf("angles checked: %u (0 to %.9g), %u threads, four-lane kernel %s\n", kLastAngle + 1,
              static_cast<double>(std::bit_cast<float>(kLastAngle)), threads,
              avx2 ? "compared" : "not available");
  std::printf("largest gap, sine:   %.4f x 2^-53 |sin| at %.9g\n", all.worstSine,
              static_cast<double>(all.worstSineAngle));
  std::printf("largest gap, cosine: %.4f x 2^-53 |cos| at %.9g\n", all.worstCosine,
              static_cast<double>(all.worstCosineAngle));
  std::printf("bound used: %.1f; values beyond it: %llu\n", fast::kSinCosGap,
              static_cast<unsigned long long>(all.beyondBound));
  std::printf("four-lane results differing from one-lane: %llu\n",
              static_cast<unsigned long long>(all.lanesDiffer));
  std::printf("values whose unchecked rounding to a single is wrong: %llu, accepted by the check: %llu\n",
              static_cast<unsigned long long>(all.unsafeRounding),
              static_cast<unsigned long long>(all.unsafeAccepted));
  for (float a : all.unsafeAngles)
    std::printf("  angle %a (%.9g)\n", static_cast<double>(a), static_cast<double>(a));
  const bool passed = all.beyondBound == 0 && all.lanesDiffer == 0 && all.unsafeAccepted == 0;
  std::puts(passed ? "verify: passed" : "verify: FAILED");
  return passed ? 0 : 1;
}
