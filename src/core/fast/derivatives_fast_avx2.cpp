// The fast path's kernels four pairs at a time.  Only the functions below are
// compiled for AVX2 and FMA (a function-level target, not a build flag), so the
// program still runs on a processor without it; the dispatch calls them only
// where the processor has it.  Every header is included before the target
// switch, so no shared inline code is compiled for AVX2.
#include <immintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "core/derivative_rules.h"
#include "core/fast/derivatives_fast.h"
#include "core/runge_kutta_step.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif

namespace orbits::fast {
namespace {
// With FMA, which the dispatch asks for beside AVX2 (every processor with
// AVX2 has it).
constexpr bool kFused = true;
constexpr int kLanes = 4;
}  // namespace
}  // namespace orbits::fast

#include "core/fast/derivatives_fast_vector.h"
#include "core/fast/derivatives_fast_kernel.h"

namespace orbits::fast {
namespace {

constexpr KernelSet withSingleStages(KernelSet kernel) {
  kernel.stage = stageSingles<>;
  return kernel;
}

}  // namespace

const KernelSet kAvx2Kernel = withSingleStages(kThisKernel);

}  // namespace orbits::fast

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
