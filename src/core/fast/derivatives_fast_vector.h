// The lane primitives of the vector kernels, for GCC's and Clang's vector
// types of kLanes (2, 4 or 8) doubles.  Included by the vector kernel files
// only, inside their target switch where they have one, after they have
// defined kLanes and included <cstring>, <utility> and their processor's
// intrinsics (<immintrin.h>, <arm_neon.h> or <wasm_simd128.h>).  Everything
// here has internal linkage, so the compilations never mix.
#pragma once

namespace orbits::fast {
namespace {

using Lane = double __attribute__((vector_size(8 * kLanes)));
using Mask = decltype(Lane{} < Lane{});
using Bits = Mask;
using Singles = float __attribute__((vector_size(4 * kLanes)));

inline Lane splat(double v) { return Lane{} + v; }
inline Lane select(Mask m, Lane a, Lane b) { return m ? a : b; }
inline constexpr std::int64_t kSignBit = std::int64_t{1} << 63;
// v where m holds, else +0; -v where m holds, else v; v with the sign bit
// of s changed where s's is set.
inline Lane keep(Mask m, Lane v) { return reinterpret_cast<Lane>(m & reinterpret_cast<Bits>(v)); }
inline Lane flipSign(Mask m, Lane v) {
  return reinterpret_cast<Lane>(reinterpret_cast<Bits>(v) ^ (m & (Bits{} + kSignBit)));
}
inline Lane withSignOf(Lane v, Lane s) {
  return reinterpret_cast<Lane>(reinterpret_cast<Bits>(v) ^
                                (reinterpret_cast<Bits>(s) & (Bits{} + kSignBit)));
}
inline Lane absLanes(Lane v) {
  return reinterpret_cast<Lane>(reinterpret_cast<Bits>(v) & 0x7FFFFFFFFFFFFFFF);
}
inline Bits bitsOf(Lane v) { return reinterpret_cast<Bits>(v); }
inline Lane fromBits(Bits b) { return reinterpret_cast<Lane>(b); }
inline Lane load(const double* p) {
  Lane v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void store(double* p, Lane v) { std::memcpy(p, &v, sizeof v); }
#if defined(__wasm_simd128__)
// The two lanes as singles in the low half, one instruction: Clang sees
// through the conversion's intrinsic, and through a conversion back after
// it, and would convert lane by lane (then compare the singles, widening
// the masks); the empty statement stops it.
inline v128_t narrowed(Lane v) {
  v128_t narrow = wasm_f32x4_demote_f64x2_zero(__builtin_bit_cast(v128_t, v));
  __asm__("" : "+r"(narrow));
  return narrow;
}
inline void storeSingles(float* p, Lane v) { wasm_v128_store64_lane(p, narrowed(v), 0); }
#else
inline void storeSingles(float* p, Lane v) {
  const Singles s = __builtin_convertvector(v, Singles);
  std::memcpy(p, &s, sizeof s);
}
#endif
template <typename F>
inline Lane lanesOf(F f) {
  return [&]<std::size_t... n>(std::index_sequence<n...>) {
    return Lane{f(static_cast<int>(n))...};
  }
  (std::make_index_sequence<kLanes>{});
}
// The x and y of the bodies of the lanes, from (x, y) side by side: a holds
// those of the even lanes, b of the odd ones, each read whole; the lanes
// are then taken from both in turn.
using Twin = double __attribute__((vector_size(16)));
inline Twin loadTwin(const double* p) {
  Twin v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <int L = kLanes>
inline auto joinTwins(const double* position, const std::int32_t* body, int parity) {
  if constexpr (L == 2) return loadTwin(position + 2 * body[parity]);
  else {
    const auto four = [&](int k) {
      return __builtin_shufflevector(loadTwin(position + 2 * body[k + parity]),
                                     loadTwin(position + 2 * body[k + 2 + parity]), 0, 1, 2, 3);
    };
    if constexpr (L == 4) return four(0);
    else return __builtin_shufflevector(four(0), four(4), 0, 1, 2, 3, 4, 5, 6, 7);
  }
}
inline void gatherPositions(const double* position, const std::int32_t* body, Lane& x, Lane& y) {
  const Lane a = joinTwins<>(position, body, 0), b = joinTwins<>(position, body, 1);
  [&]<std::size_t... n>(std::index_sequence<n...>) {
    x = __builtin_shufflevector(a, b, (n % 2 == 0 ? n : kLanes + n - 1)...);
    y = __builtin_shufflevector(a, b, (n % 2 == 0 ? n + 1 : kLanes + n)...);
  }
  (std::make_index_sequence<kLanes>{});
}
inline void scatter(double* base, const std::int32_t* index, Lane v) {
#pragma GCC unroll 8
  for (int lane = 0; lane < kLanes; ++lane) base[index[lane]] = v[lane];
}
// toSingle(v): each lane converted to a single and back, the processor's
// own rounding to nearest (ties to even, subnormals as they are).
#if defined(__aarch64__)
inline Lane sqrtLanes(Lane v) {
  return __builtin_bit_cast(Lane, vsqrtq_f64(__builtin_bit_cast(float64x2_t, v)));
}
inline int maskBits(Mask m) { return static_cast<int>((m[0] & 1) | (m[1] & 2)); }
inline Lane mulAdd(Lane a, Lane b, Lane c) { return a * b + c; }
inline Lane toSingle(Lane v) {
  return __builtin_bit_cast(Lane, vcvt_f64_f32(vcvt_f32_f64(__builtin_bit_cast(float64x2_t, v))));
}
#elif defined(__wasm_simd128__)
inline Lane sqrtLanes(Lane v) {
  return __builtin_bit_cast(Lane, wasm_f64x2_sqrt(__builtin_bit_cast(v128_t, v)));
}
inline int maskBits(Mask m) {
  return static_cast<int>(wasm_i64x2_bitmask(__builtin_bit_cast(v128_t, m)));
}
inline Lane mulAdd(Lane a, Lane b, Lane c) { return a * b + c; }
// (The empty statement after the conversion back keeps what follows on
// the doubles.)
inline Lane toSingle(Lane v) {
  v128_t wide = wasm_f64x2_promote_low_f32x4(narrowed(v));
  __asm__("" : "+r"(wide));
  return __builtin_bit_cast(Lane, wide);
}
#else
// (Templates, so that only the width's own instructions are compiled.)
template <typename L>
inline L sqrtLanes(L v) {
  if constexpr (sizeof(L) == 32) return _mm256_sqrt_pd(v);
  else  // the zero-masking form: the plain one trips a false warning of GCC 12
    return _mm512_maskz_sqrt_pd(0xFF, v);
}
template <typename L>
inline L mulAdd(L a, L b, L c) {
  if constexpr (!kFused) return a * b + c;
  else if constexpr (sizeof(L) == 32) return _mm256_fmadd_pd(a, b, c);
  else return _mm512_fmadd_pd(a, b, c);
}
template <typename L>
inline L toSingle(L v) {
  if constexpr (sizeof(L) == 32) return _mm256_cvtps_pd(_mm256_cvtpd_ps(v));
  else  // the zero-masking forms, as for the square root
    return _mm512_maskz_cvtps_pd(0xFF, _mm512_maskz_cvtpd_ps(0xFF, v));
}
// One stage of entries 1..40 in singles, eight at a time: the increment
// d h, a product of two singles rounded once to a single, and the state
// k factor + saved (factor 1/2 or 1) as one fused operation, the exact sum
// rounded once to a single; both are the singles the extended formulas
// store.  False when a value is beyond the single range.  For the
// four-lane kernel's file (a template, so that only it compiles it).
template <int L = kLanes>
inline bool stageSingles(const float* d, float h, float factor, const float* saved, float* k,
                         float* state) {
  static_assert(kStateLength % 8 == 0);
  const __m256 step = _mm256_set1_ps(h), half = _mm256_set1_ps(factor);
  const __m256i exponent = _mm256_set1_epi32(0x7f800000);
  __m256i beyond = _mm256_setzero_si256();
  for (int first = 1; first <= kStateLength; first += 8) {
    const __m256 increment = _mm256_loadu_ps(d + first) * step;
    _mm256_storeu_ps(k + first, increment);
    __m256i bits = _mm256_castps_si256(increment);
    beyond =
        _mm256_or_si256(beyond, _mm256_cmpeq_epi32(_mm256_and_si256(bits, exponent), exponent));
    if (state) {
      const __m256 next = _mm256_fmadd_ps(increment, half, _mm256_loadu_ps(saved + first));
      _mm256_storeu_ps(state + first, next);
      bits = _mm256_castps_si256(next);
      beyond =
          _mm256_or_si256(beyond, _mm256_cmpeq_epi32(_mm256_and_si256(bits, exponent), exponent));
    }
  }
  return _mm256_testz_si256(beyond, beyond) != 0;
}

template <typename M>
inline int maskBits(M m) {
  if constexpr (sizeof(M) == 32) return _mm256_movemask_pd(reinterpret_cast<__m256d>(m));
  else return _mm512_movepi64_mask(reinterpret_cast<__m512i>(m));
}
#endif
// single(v): the same wherever the check proves the value.  On x86 and
// WebAssembly on the bit pattern, two integer operations of one cycle each
// in place of two conversions or three floating-point operations on the
// pair values' chains: half the 29 bits below the single's added, which
// carries into the kept bits just where |v| lies at or above the midpoint,
// then those bits cleared.  It differs from the conversion only at a
// midpoint (where it rounds away from zero), where the single would be
// subnormal, or beyond the overflow edge, all of which the check refuses.
#if defined(__aarch64__)
inline Lane single(Lane v) { return toSingle(v); }
#else
inline Lane single(Lane v) {
  return fromBits((bitsOf(v) + 0x10000000) & ~std::int64_t{0x1FFFFFFF});
}
#endif
inline bool allLanes(Mask m) { return maskBits(m) == (1 << kLanes) - 1; }

}  // namespace
}  // namespace orbits::fast
