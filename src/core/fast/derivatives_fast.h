// The fast path of the derivative and of the Runge-Kutta step.  Each stored
// single is computed in double precision together with a bound on its
// distance from the extended-precision value the reference arithmetic
// stores; it is kept only when every value within the bound rounds to the
// same single.  Anything that cannot be proven that way, and every fault, is
// left to the reference arithmetic, which then stores or reports exactly what
// it always does.
#pragma once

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

// A quotient of two singles stored as a single (the shown values), as
// toSingle(Ext(a) / b, where) stores it.  In double and
// converted it is the same single wherever that single is normal, or zero
// from a zero dividend: the quotient of two 24-bit numbers rounded to 53
// bits and then to 24 is the quotient rounded once to 24 (53 >= 2 * 24 + 2).
// Anything else, a pending fault, and the reference arithmetic take the
// extended way, which also reports a fault at `where`.
inline float quotientToSingle(float a, float b, FaultSite where = {}) {
  const float q = static_cast<float>(static_cast<double>(a) / b);
  const float magnitude = q < 0 ? -q : q;
  const bool normal = magnitude >= 0x1p-126f && magnitude <= 0x1.fffffep127f;
  const bool zero = a == 0 && b - b == 0 && b != 0;
  if ((normal || zero) && pendingFault == 0 && mathPath() == MathPath::kFast) [[likely]]
    return q;
  return toSingle(Ext(a) / b, where);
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

// The pairs (j, i), j > i, in the order (2,1), (3,1), (3,2), (4,1), ...: the
// pairs of the first n bodies come first, whatever n is.
constexpr int pairNumber(int j, int i) { return (j - 1) * (j - 2) / 2 + (i - 1); }

// The pairs of one derivative, structure of arrays.  Inputs: the stored
// differences (dx before the clamp), the clamped dx, the exact mass products
// and the gravitational constant.  Outputs: the force components as stored
// (cosine or sine times the force, with the signs of the clamped dx and of
// dy), each followed kPairRoom entries later by its negation, which is the
// term the higher body of the pair sums.
struct PairBlock {
  alignas(64) double dx[kPairRoom];
  alignas(64) double dy[kPairRoom];
  alignas(64) double clampedDx[kPairRoom];
  alignas(64) double massProduct[kPairRoom];
  double gravConst = 0;
  alignas(64) double termX[2 * kPairRoom];
  alignas(64) double termY[2 * kPairRoom];
};

// One compilation of the kernels: one pair (or body, or entry) at a time for
// any processor, two with NEON or SIMD128, four with AVX2, eight with
// AVX-512.
struct KernelSet {
  // The pairs one pass of evaluatePairs takes; kPairRoom is a multiple.
  int pairsPerPass;
  // The outputs of pairs 0..count-1 (count rounded up to whole passes; the
  // caller fills the spare inputs with harmless values).  False when one of
  // the stores is not proven.
  bool (*evaluatePairs)(PairBlock& block, int count);
  // The accelerations of bodies 1..count into x[1..count] and y[1..count]
  // from the terms of a block that holds every term those bodies' sums
  // read.  False when one is not proven.
  bool (*accelerations)(const PairBlock& block, const float* massKg, int count, float* x, float* y);
  // The final Runge-Kutta combination of entries 1..40; proven[k] false where
  // the bound does not prove stored[k].
  void (*combine)(const float* k1, const float* k2, const float* k3, const float* k4,
                  const float* saved, float* stored, bool* proven);
  // The sine and cosine (fastSinCos) of count stored angles.
  void (*sinCos)(const float* angle, double* sine, double* cosine, int count);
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

// True when every value within `bound` of `value` rounds to the single that
// `value` rounds to (and that single is finite and normal, or both are 0).
bool provable(double value, double bound);

// The sum of nine force terms divided by the mass, and the final Runge-Kutta
// combination, each with its check.  False: not proven.
bool accelerationFast(const float (&terms)[9], float massKg, float& stored);
bool finalCombinationFast(float k1, float k2, float k3, float k4, float saved, float& stored);

}  // namespace fast
}  // namespace orbits
