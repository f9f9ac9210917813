// The fast path's kernels eight pairs at a time.  Only the functions below
// are compiled for AVX-512 F, DQ and VL (a function-level target, not a build
// flag), so the program still runs on a processor without it; the dispatch
// calls them only where the processor has it.  Every header is included
// before the target switch, so no shared inline code is compiled for AVX-512.
#include <immintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "core/derivative_rules.h"
#include "core/fast/derivatives_fast.h"
#include "core/runge_kutta_step.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512dq,avx512vl"))), \
                             apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq,avx512vl")
#endif

namespace orbits::fast {
namespace {
constexpr bool kFused = true;  // AVX-512 F has FMA
constexpr int kLanes = 8;
}  // namespace
}  // namespace orbits::fast

#include "core/fast/derivatives_fast_vector.h"
#include "core/fast/derivatives_fast_kernel.h"

namespace orbits::fast {

// Eight lanes pay where they compute: the pairs of four bodies or more, and
// the final combination.  A handful of pairs, the sums (eight lanes were
// measured no faster) and the stage formulas (eight singles at a time
// already) go to the four-lane kernel (every processor with AVX-512 has AVX2
// and FMA).
namespace {
bool evaluatePairsAvx512(PairBlock& block) {
  return block.bodyCount <= 3 ? kAvx2Kernel.evaluatePairs(block) : evaluatePairsLanes(block);
}
bool accelerationsAvx512(const PairBlock& block, int count, float* x, float* y) {
  return kAvx2Kernel.accelerations(block, count, x, y);
}
bool stageAvx512(const float* d, float h, float factor, const float* saved, float* k,
                 float* state) {
  return kAvx2Kernel.stage(d, h, factor, saved, k, state);
}
}  // namespace
const KernelSet kAvx512Kernel = {
    kLanes,      kFused,           evaluatePairsAvx512, accelerationsAvx512,
    stageAvx512, combinationLanes, sinCosOfAngles,      anglesOf};

}  // namespace orbits::fast

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
