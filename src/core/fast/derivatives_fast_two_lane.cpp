// The fast path's kernels two pairs at a time, in the 128-bit double vectors
// of AArch64 (NEON, always there) and of WebAssembly's SIMD128 (compiled
// with -msimd128 into the page that is loaded only where the browser has
// it).  Elsewhere the name stands for the one-lane kernel, and the dispatch
// never picks it.
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "core/derivative_rules.h"
#include "core/fast/derivatives_fast.h"
#include "core/runge_kutta_step.h"

#if defined(__aarch64__) || defined(__wasm_simd128__)

#if defined(__aarch64__)
#include <arm_neon.h>
#else
#include <wasm_simd128.h>
#endif

namespace orbits::fast {
namespace {
constexpr bool kFused = false;
constexpr int kLanes = 2;
}  // namespace
}  // namespace orbits::fast

#include "core/fast/derivatives_fast_vector.h"
#include "core/fast/derivatives_fast_kernel.h"

namespace orbits::fast {
const KernelSet kTwoLaneKernel = kThisKernel;
const bool kTwoLaneVectors = true;
}  // namespace orbits::fast

#else

namespace orbits::fast {
const KernelSet kTwoLaneKernel = kScalarKernel;
const bool kTwoLaneVectors = false;
}  // namespace orbits::fast

#endif
