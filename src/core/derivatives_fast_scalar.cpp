// The fast path's kernels one pair at a time, for any x86-64 processor.
#include <cstdint>

#include "core/derivatives_fast.h"

namespace orbits::fast {
namespace {

using Lane = double;
using Mask = bool;
using Bits = long;
// One lane makes any pair count a whole number of passes, so no padding entries are needed.
constexpr int kLanes = 1;

inline Lane splat(double v) { return v; }
// Both a and b are computed before the call, so the mask cannot shield either from being
// evaluated.
inline Lane select(Mask m, Lane a, Lane b) { return m ? a : b; }
inline Lane absLanes(Lane v) { return __builtin_fabs(v); }
inline Lane sqrtLanes(Lane v) { return __builtin_sqrt(v); }
// Rounds to single precision and widens back, so the result stays a double holding exactly a
// single's value.
inline Lane single(Lane v) { return static_cast<float>(v); }
// Copies the bit pattern without numeric conversion; this compiles only where long is as wide as
// double.
inline Bits bitsOf(Lane v) { return __builtin_bit_cast(Bits, v); }
inline Lane fromBits(Bits b) { return __builtin_bit_cast(Lane, b); }
inline Lane load(const double* p) { return *p; }
inline void storeSingles(float* p, Lane v) { *p = static_cast<float>(v); }
inline bool allLanes(Mask m) { return m; }

}  // namespace
}  // namespace orbits::fast

#include "core/derivatives_fast_kernel.h"

namespace orbits::fast {

bool evaluatePairsScalar(PairBlock& block, int count) { return evaluatePairsLanes(block, count); }

void fastSinCos(double angle, double& sine, double& cosine) { sinCosLanes(angle, sine, cosine); }

double fastAngle(double absDy, double absDx) { return angleLanes(absDy, absDx); }

// A midpoint between two singles, such as 1 + 2^-24, fails for any bound above 0.
bool provable(double value, double bound) { return provableLanes(value, bound); }

}  // namespace orbits::fast
