// The fast path's kernels one pair at a time, for any x86-64 processor.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/derivative_rules.h"
#include "core/fast/derivatives_fast.h"
#include "core/runge_kutta_step.h"

namespace orbits::fast {
namespace {

using Lane = double;
using Mask = bool;
using Bits = std::int64_t;  // `long` is 32 bits on some targets
constexpr int kLanes = 1;
constexpr bool kFused = false;

inline Lane splat(double v) { return v; }
inline Lane select(Mask m, Lane a, Lane b) { return m ? a : b; }
inline Lane absLanes(Lane v) { return __builtin_fabs(v); }
inline Lane keep(Mask m, Lane v) { return m ? v : 0.0; }
inline Lane flipSign(Mask m, Lane v) { return m ? -v : v; }
inline Lane withSignOf(Lane v, Lane s) { return __builtin_signbit(s) ? -v : v; }
inline Lane sqrtLanes(Lane v) { return __builtin_sqrt(v); }
inline Lane single(Lane v) { return static_cast<float>(v); }
inline Lane mulAdd(Lane a, Lane b, Lane c) { return a * b + c; }
inline Lane toSingle(Lane v) { return static_cast<float>(v); }
inline Bits bitsOf(Lane v) { return __builtin_bit_cast(Bits, v); }
inline Lane fromBits(Bits b) { return __builtin_bit_cast(Lane, b); }
inline Lane load(const double* p) { return *p; }
inline void store(double* p, Lane v) { *p = v; }
inline void storeSingles(float* p, Lane v) { *p = static_cast<float>(v); }
inline void gatherPositions(const double* position, const std::int32_t* body, Lane& x, Lane& y) {
  x = position[2 * *body];
  y = position[2 * *body + 1];
}
inline void scatter(double* base, const std::int32_t* index, Lane v) { base[*index] = v; }
inline bool allLanes(Mask m) { return m; }
inline int maskBits(Mask m) { return m ? 1 : 0; }
template <typename F>
inline Lane lanesOf(F f) {
  return f(0);
}

}  // namespace
}  // namespace orbits::fast

#include "core/fast/derivatives_fast_kernel.h"

namespace orbits::fast {

const KernelSet kScalarKernel = kThisKernel;

void fastSinCos(double angle, double& sine, double& cosine) { sinCosLanes(angle, sine, cosine); }

double fastAngle(double absDy, double absDx) { return angleLanes(absDy, absDx); }

bool provable(double value, double bound) { return provableLanes(value, bound); }

bool accelerationFast(const float (&terms)[9], float massKg, float& stored) {
  Lane lanes[9];
  for (int k = 0; k < 9; ++k) lanes[k] = terms[k];
  Mask proven = true;
  stored = static_cast<float>(accelerationLanes(lanes, massKg, reciprocalAbove(massKg), proven));
  return proven;
}

bool finalCombinationFast(float k1, float k2, float k3, float k4, float saved, float& stored) {
  // Entry 1 of five one-entry vectors.
  float v[5][kStateLength + 1] = {};
  v[0][1] = k1, v[1][1] = k2, v[2][1] = k3, v[3][1] = k4, v[4][1] = saved;
  float out[kStateLength + 1];
  const std::uint64_t unproven = combinationLanes(v[0], v[1], v[2], v[3], v[4], out);
  stored = out[1];
  return (unproven & 2) == 0;
}

}  // namespace orbits::fast
