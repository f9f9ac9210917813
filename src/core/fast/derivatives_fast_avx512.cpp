// The fast path's kernels eight pairs at a time.  Only the functions below are
// compiled for AVX-512 (F, DQ, VL) (a function-level target, not a build flag), so the
// program still runs on a processor without it; the dispatch calls them only
// where the processor has it.  Every header is included before the target
// switch, so no shared inline code is compiled for AVX-512.
#include <immintrin.h>

#include <cstring>

#include "core/derivative_rules.h"
#include "core/fast/derivatives_fast.h"
#include "core/runge_kutta_step.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512dq,avx512vl"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq,avx512vl")
#endif

namespace orbits::fast {
namespace {

using Lane = double __attribute__((vector_size(64)));
using Mask = decltype(Lane{} < Lane{});
using Bits = Mask;
using Singles = float __attribute__((vector_size(32)));
constexpr int kLanes = 8;

inline Lane splat(double v) { return Lane{} + v; }
inline Lane select(Mask m, Lane a, Lane b) { return m ? a : b; }
inline Lane absLanes(Lane v) { return reinterpret_cast<Lane>(reinterpret_cast<Bits>(v) & 0x7FFFFFFFFFFFFFFF); }
// (The zero-masking form: the plain one trips a false warning of GCC 12.)
inline Lane sqrtLanes(Lane v) { return _mm512_maskz_sqrt_pd(0xFF, v); }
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
inline void store(double* p, Lane v) { std::memcpy(p, &v, sizeof v); }
inline void storeSingles(float* p, Lane v) {
  const Singles s = __builtin_convertvector(v, Singles);
  std::memcpy(p, &s, sizeof s);
}
inline int maskBits(Mask m) { return _mm512_movepi64_mask(reinterpret_cast<__m512i>(m)); }
inline bool allLanes(Mask m) { return maskBits(m) == 0xFF; }
template <typename F>
inline Lane lanesOf(F f) {
  return Lane{f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7)};
}

}  // namespace
}  // namespace orbits::fast

#include "core/fast/derivatives_fast_kernel.h"

namespace orbits::fast {

// Eight lanes pay where they compute: the pairs of five bodies or more, and
// the final combination.  A handful of pairs, and the sums, whose terms are
// read lane by lane, go four at a time (every processor with AVX-512 has
// AVX2).  All kernels compute the same doubles.
namespace {
bool evaluatePairsAvx512(PairBlock& block, int count) {
  return count <= 4 ? kAvx2Kernel.evaluatePairs(block, count) : evaluatePairsLanes(block, count);
}
bool accelerationsAvx512(const double* terms, const float* massKg, int count, float* stored) {
  return kAvx2Kernel.accelerations(terms, massKg, count, stored);
}
}  // namespace
const KernelSet kAvx512Kernel = {kLanes, evaluatePairsAvx512, accelerationsAvx512, combinationLanes};

void fastSinCosAvx512(const float* angle, double* sine, double* cosine, int count) {
  for (int k = 0; k < count; k += kLanes) {
    float a[kLanes] = {};
    for (int n = 0; n < kLanes && k + n < count; ++n) a[n] = angle[k + n];
    const Lane lanes = {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]};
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
