// The fast path of the derivative and of the Runge-Kutta step.  Each stored
// single is computed in double precision together with a bound on its
// distance from the extended-precision value the reference arithmetic
// stores; it is kept only when every value within the bound rounds to the
// same single.  Anything that cannot be proven that way, and every fault, is
// left to the reference arithmetic, which then stores or reports exactly what
// it always does.
#pragma once

#include <cstdint>

#include "core/math_path.h"
#include "core/simulation.h"
#include "machine/fault_site.h"
#include "machine/numeric.h"

namespace orbits {

// The derivative, as computeDerivativesExactReference defines it.  Returns false, having
// changed nothing, when one of its stores cannot be proven or the reference
// arithmetic would fault: the caller then computes it the reference way.
bool computeDerivativesFast(Simulation& sim);

// One Runge-Kutta step, as stepRungeKutta defines it.  Returns false, with
// the state as it was before the step, when the step must be replayed the
// reference way (a fault, or a final combination it cannot prove).  A
// derivative it cannot prove is computed the reference way on the spot.
bool stepRungeKuttaFast(Simulation& sim);

namespace fast {
// True when every value within `bound` of `value` rounds to the single that
// `value` rounds to (and that single is finite and normal, or both are 0).
bool provable(double value, double bound);
}  // namespace fast

// The stores after a step formed in double: taken where no fault is pending
// and the fast path is chosen, else the extended way, which also reports a
// fault at its site.
inline bool storesFromDouble() { return pendingFault == 0 && mathPath() == MathPath::kFast; }
inline bool normalSingle(float v) {
  const float magnitude = v < 0 ? -v : v;
  return magnitude >= 0x1p-126f && magnitude <= 0x1.fffffep127f;
}

// A quotient of two singles stored as a single (the shown values), as
// toSingle(Ext(a) / b, where) stores it.  In double and
// converted it is the same single wherever that single is normal, or zero
// from a zero dividend: the quotient of two 24-bit numbers rounded to 53
// bits and then to 24 is the quotient rounded once to 24 (53 >= 2 * 24 + 2).
// Anything else, a pending fault, and the reference arithmetic take the
// extended way, which also reports a fault at `where`.
inline float quotientToSingle(float a, float b, FaultSite where = {}) {
  const float q = static_cast<float>(static_cast<double>(a) / b);
  const bool zero = a == 0 && b - b == 0 && b != 0;
  if ((normalSingle(q) || zero) && storesFromDouble()) [[likely]]
    return q;
  return toSingle(Ext(a) / b, where);
}

// Seconds as days, toSingle(Ext(seconds) / 3600 / 24, where): two
// divisions, each rounded once in double and once in extended, so the
// double is within 2.01 units of its last place of the extended value; where
// the check proves it with twice that, its single is the extended one's.
inline float daysToSingle(float seconds, FaultSite where = {}) {
  const double days = static_cast<double>(seconds) / 3600 / 24;
  if (storesFromDouble() && fast::provable(days, (days < 0 ? -days : days) * 0x1p-51)) [[likely]]
    return static_cast<float>(days);
  return toSingle(Ext(seconds) / 3600 / 24, where);
}

// A sum of two singles stored as a single (the run's clock), as
// toSingle(Ext(a) + b, where) stores it: the same argument as for the
// quotients.  A zero sum is exact in both.
inline float sumToSingle(float a, float b, FaultSite where = {}) {
  const float s = static_cast<float>(static_cast<double>(a) + b);
  if ((normalSingle(s) || s == 0) && storesFromDouble()) [[likely]]
    return s;
  return toSingle(Ext(a) + b, where);
}

namespace fast {

// The bounds, in units of 2^-53 times the magnitude of the double value:
// every value the reference arithmetic can store lies within them.
inline constexpr double kDistGap = 2;                  // square root of a rounded sum of squares
inline constexpr double kForceGap = 4;                 // product, product, two quotients
inline constexpr double kAngleGap = 16;                // the arctangent from the two differences
inline constexpr double kSinCosGap = 3;                // fastSinCos against the extended functions
inline constexpr double kProductGap = kSinCosGap + 2;  // cosine or sine times the force

// Room for the 45 pairs of ten bodies, rounded up to whole passes of every
// kernel.
inline constexpr int kPairRoom = 48;

// A double at or above 1 / |m| (infinite for 0, whose next is itself): the
// bounds of the sums multiply by it where the quotient they bound divides by
// m.  Rounding is monotonic, so the product rounded is never below the
// quotient rounded.
inline double reciprocalAbove(double m) {
  return __builtin_nextafter(1.0 / (m < 0 ? -m : m), __builtin_huge_val());
}
// The double just above 1/6, for the final combination's bound likewise.
inline constexpr double kSixthAbove = 0x1.5555555555556p-3;

// The pairs (j, i), j > i, in the order (2,1), (3,1), (3,2), (4,1), ...: the
// pairs of the first n bodies come first, whatever n is.
constexpr int pairNumber(int j, int i) { return (j - 1) * (j - 2) / 2 + (i - 1); }

// Where the lanes of a pass find their pairs, for each body count: the two
// bodies of pair q (whose positions PairBlock::position holds) and the
// entry of its negated term in PairBlock::upperX and upperY.  Lanes beyond
// the count's pairs take the spare pair: body kSpareBody at (1000, 1000)
// against body 0 at (0, 0), with mass product 1, whose values always
// prove, and put their negated terms into the unused entry 0.
inline constexpr int kSpareBody = 11;
inline constexpr int kBodyRoom = 17;  // bodies 0..16: the sums' lanes, rounded up to eight
struct PairLayout {
  std::int32_t j[kMaxBodies + 1][kPairRoom] = {};
  std::int32_t i[kMaxBodies + 1][kPairRoom] = {};
  std::int32_t upper[kMaxBodies + 1][kPairRoom] = {};
  constexpr PairLayout() {
    for (int count = 0; count <= kMaxBodies; ++count)
      for (int q = 0; q < kPairRoom; ++q) {
        j[count][q] = kSpareBody;
        i[count][q] = 0;
        upper[count][q] = 0;
      }
    for (int count = 2; count <= kMaxBodies; ++count)
      for (int high = 2; high <= count; ++high)
        for (int low = 1; low < high; ++low) {
          const int q = pairNumber(high, low);
          j[count][q] = high;
          i[count][q] = low;
          upper[count][q] = low * kBodyRoom + high;
        }
  }
};
inline constexpr PairLayout kPairLayout;

// One derivative's working block.  Inputs: the stored positions as doubles
// (those of body b, of the spare entries 0 and kSpareBody), the exact mass
// products times the gravitational constant, pair by pair.  Outputs: the
// force components as stored (cosine or sine times the force, with the signs
// of the clamped dx and of dy) in pair order, which the lower body of each
// pair sums, and their negations, which the higher body sums, at
// upper[i][j] for the pair (j, i): so that the term t of bodies b, b + 1,
// ... lies side by side in memory, in one of the two (see accelerations).
inline constexpr int kTermRoom = 64;  // room for the sums' reads past the last pair
struct PairBlock {
  alignas(64) double position[2 * kBodyRoom];  // x and y of body b at 2 b and 2 b + 1
  const double* forceFactor = nullptr;         // [kPairRoom]: the mass product times G
  const double* massLanes = nullptr;   // [kBodyRoom]: body b's mass where it has a sum, else 1
  const double* massBounds = nullptr;  // [kBodyRoom]: a double at or above 1 / |massLanes[b]|
  int bodyCount = 0;
  alignas(64) double termX[kTermRoom];
  alignas(64) double termY[kTermRoom];
  alignas(64) double upperX[kMaxBodies + 1][kBodyRoom];
  alignas(64) double upperY[kMaxBodies + 1][kBodyRoom];
};

// One compilation of the kernels: one pair (or body, or entry) at a time for
// any processor, two with NEON or SIMD128, four with AVX2, eight with
// AVX-512.
struct KernelSet {
  // The pairs one pass of evaluatePairs takes; kPairRoom is a multiple.
  int pairsPerPass;
  // Whether its polynomials round each product and sum once (fused
  // multiply-adds): their values then differ from the one-lane kernel's in
  // the last places, within the same bounds.
  bool fused;
  // The terms of the block's bodyCount bodies' pairs.  False when one of
  // the stores is not proven.
  bool (*evaluatePairs)(PairBlock& block);
  // The accelerations of bodies 1..count into x[1..count] and y[1..count]
  // (each with room for sixteen) from the terms of a block that holds every
  // term those bodies' sums read.  False when one is not proven.
  bool (*accelerations)(const PairBlock& block, int count, float* x, float* y);
  // One stage's increments and state of entries 1..40: k = d h, and
  // state = k factor + saved (factor 1/2 or 1; without a state, only k).
  // False when one of them is not finite.
  bool (*stage)(const float* d, float h, float factor, const float* saved, float* k, float* state);
  // The final Runge-Kutta combination of entries 1..40; returns the entries
  // whose bound does not prove stored[k], bit k for entry k.
  std::uint64_t (*combine)(const float* k1, const float* k2, const float* k3, const float* k4,
                           const float* saved, float* stored);
  // The sine and cosine (fastSinCos) of count stored angles.
  void (*sinCos)(const float* angle, double* sine, double* cosine, int count);
  // The arctangent (fastAngle) of count pairs of |dy| and the clamped |dx|.
  void (*angles)(const double* absDy, const double* absDx, double* angle, int count);
};
extern const KernelSet kScalarKernel;
extern const KernelSet kAvx2Kernel;
extern const KernelSet kAvx512Kernel;
extern const KernelSet kTwoLaneKernel;  // NEON or SIMD128
// Whether kTwoLaneKernel was compiled with two-lane vectors (a constant, so
// it is known before any dynamic initialisation).
extern const bool kTwoLaneVectors;
// The compilation that runs a kernel.
const KernelSet& kernelSet(FastKernel kernel);

// The elementary functions of the kernels, for the bound tests and the
// exhaustive check.  The angle is a stored single in [0, pi/2] (or the single
// just above pi/2); the arctangent takes |dy| and the clamped |dx| > 0.
void fastSinCos(double angle, double& sine, double& cosine);
double fastAngle(double absDy, double absDx);

// The sum of nine force terms divided by the mass, and the final Runge-Kutta
// combination, each with its check.  False: not proven.
bool accelerationFast(const float (&terms)[9], float massKg, float& stored);
bool finalCombinationFast(float k1, float k2, float k3, float k4, float saved, float& stored);

}  // namespace fast
}  // namespace orbits
