// Which arithmetic computes the derivative and the Runge-Kutta step: the
// exact reference (extended precision, every store checked) or the fast
// path, which works in double precision, proves each stored single equal to
// the reference's and hands anything it cannot prove back to the reference.
// Both store the very same singles and fail in the very same way.
#pragma once

#include <cstdint>

namespace orbits {

enum class MathPath { kFast, kExactReference };

// Chosen once at start-up; the default is the fast path.
void setMathPath(MathPath path);
MathPath mathPath();

// The fast path's kernels: eight pairs at a time where the processor has
// AVX-512 (F, DQ and VL), four where it has AVX2, two with AArch64's NEON or
// WebAssembly's SIMD128, one at a time elsewhere.  Chosen at run time.
enum class FastKernel { kScalar, kAvx2, kAvx512, kNeon, kSimd128 };
inline constexpr FastKernel kFastKernels[] = {FastKernel::kScalar, FastKernel::kAvx2,
                                              FastKernel::kAvx512, FastKernel::kNeon,
                                              FastKernel::kSimd128};
// "scalar", "avx2", "avx512", "neon", "simd128".
const char* kernelName(FastKernel kernel);
// The kernel of that name; false for a name that is none.
bool kernelNamed(const char* name, FastKernel& kernel);
bool avx2Available();
bool avx512Available();
bool kernelAvailable(FastKernel kernel);
// The widest kernel the processor has.
FastKernel bestKernel();
FastKernel fastKernel();
// Tests and benchmarks pick a kernel; one the processor lacks is refused.
bool setFastKernel(FastKernel kernel);

// How often the fast path had to give work back to the reference arithmetic
// (counted per thread, like the program itself).
struct FastPathCounts {
  std::uint64_t derivativeCalls = 0;       // derivatives begun on the fast path
  std::uint64_t checkedStores = 0;         // singles proven or refused by a bound
  std::uint64_t derivativeFallbacks = 0;   // derivatives recomputed the reference way
  std::uint64_t combinationFallbacks = 0;  // final combinations formed in extended
  std::uint64_t stepReplays = 0;           // steps replayed the reference way
};
FastPathCounts& fastPathCounts();

}  // namespace orbits
