// The fast path's kernels four pairs at a time.  Only the functions below are
// compiled for AVX2 (a function-level target, not a build flag), so the
// program still runs on a processor without it; the dispatch calls them only
// where the processor has it.  Every header is included before the target
// switch, so no shared inline code is compiled for AVX2.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cstring>

#include "core/derivative_rules.h"
#include "core/fast/derivatives_fast.h"
#include "core/runge_kutta_step.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace orbits::fast {
namespace {

using Lane = double __attribute__((vector_size(32)));
using Mask = decltype(Lane{} < Lane{});
using Bits = Mask;
using Singles = float __attribute__((vector_size(16)));
constexpr int kLanes = 4;

inline Lane splat(double v) { return Lane{} + v; }
inline Lane select(Mask m, Lane a, Lane b) { return m ? a : b; }
inline Lane absLanes(Lane v) { return reinterpret_cast<Lane>(reinterpret_cast<Bits>(v) & 0x7FFFFFFFFFFFFFFF); }
inline Lane sqrtLanes(Lane v) { return _mm256_sqrt_pd(v); }
inline Lane single(Lane v) {
  return __builtin_convertvector(__builtin_convertvector(v, Singles), Lane);
}
inline Bits bitsOf(Lane v) { return reinterpret_cast<Bits>(v); }
inline Lane fromBits(Bits b) { return reinterpret_cast<Lane>(b); }
inline Lane load(const double* p) {
  Lane v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void storeSingles(float* p, Lane v) {
  const Singles s = __builtin_convertvector(v, Singles);
  std::memcpy(p, &s, sizeof s);
}
inline int maskBits(Mask m) { return _mm256_movemask_pd(reinterpret_cast<__m256d>(m)); }
inline bool allLanes(Mask m) { return maskBits(m) == 0xF; }
template <typename F>
inline Lane lanesOf(F f) {
  return Lane{f(0), f(1), f(2), f(3)};
}

}  // namespace
}  // namespace orbits::fast

#include "core/fast/derivatives_fast_kernel.h"

namespace orbits::fast {

const KernelSet kAvx2Kernel = kThisKernel;

void fastSinCosAvx2(const float* angle, double* sine, double* cosine, int count) {
  for (int k = 0; k < count; k += kLanes) {
    float a[kLanes] = {};
    for (int n = 0; n < kLanes && k + n < count; ++n) a[n] = angle[k + n];
    const Lane lanes = {a[0], a[1], a[2], a[3]};
    Lane s, c;
    sinCosLanes(lanes, s, c);
    for (int n = 0; n < kLanes && k + n < count; ++n) {
      sine[k + n] = s[n];
      cosine[k + n] = c[n];
    }
  }
}

}  // namespace orbits::fast

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#else
// A processor of another family has no AVX2: the dispatch never chooses
// these (avx2Available() is false), which stand in with the one-lane kernel.
#include "core/fast/derivatives_fast.h"

namespace orbits::fast {

const KernelSet kAvx2Kernel = kScalarKernel;

void fastSinCosAvx2(const float* angle, double* sine, double* cosine, int count) {
  for (int k = 0; k < count; ++k) fastSinCos(angle[k], sine[k], cosine[k]);
}

}  // namespace orbits::fast
#endif
