// The fast path's arithmetic, written once for a lane type.  Included by the
// kernel files only, after each has defined, for its own processor features
// (the vector kernels through derivatives_fast_vector.h):
//   Lane, Mask, Bits    one, four or eight doubles, the result of comparing
//                       them, their bit patterns as 64-bit integers
//   kLanes              the number of doubles in a Lane
//   kFused, mulAdd      whether mulAdd(a, b, c) = a b + c is rounded once
//   splat, select, absLanes, sqrtLanes, toSingle (round to a single and
//   back), single (the same where the check proves the value),
//   keep, flipSign, withSignOf (masks and signs), bitsOf, fromBits, load,
//   store, storeSingles, allLanes, maskBits (one bit a lane), lanesOf (a
//   Lane from a function of the lane number), gatherPositions (the x and y
//   of the lanes' bodies), scatter (each lane to an entry of its own)
// Everything here has internal linkage, so the compilations never mix.
// The order of the force terms (derivative_rules.h) and the final
// combination (runge_kutta_step.h) are the program's own, from headers each
// kernel file includes before its processor features are switched on.
// No operation is fused but where a kernel says so (kFused, mulAdd), in the
// polynomials: the bounds count every rounding, and a fused operation has
// one where the pair it replaces has two.
#pragma once

namespace orbits::fast {
namespace {

// pi/2 and pi/4 as the sum of two doubles (the rest is below 2^-109).
constexpr double kHalfPiHi = 1.5707963267948966;
constexpr double kHalfPiLo = 6.123233995736766e-17;
constexpr double kQuarterPiHi = 0.7853981633974483;
constexpr double kQuarterPiLo = 3.061616997868383e-17;
constexpr double kTanEighthPi = 0.41421356237309503;
constexpr double kTanThreeEighthsPi = 2.414213562373095;

// sin r = r + r^3 S(r^2), cos r = 1 - r^2/2 + r^4 C(r^2) for |r| <= pi/4;
// atan z = z + z^3 T(z^2) for |z| <= tan(pi/8).  Near-minimax fits, their
// own error below 2^-56 of the result.  Evaluated in pairs of terms and
// powers of t (Estrin's scheme): chains a third as long as Horner's, for
// three more products; the terms fall fast, so the evaluation's own error
// stays a few units of the small tail, far below the result's.  Where the
// kernel fuses (mulAdd, kFused), each product and sum is rounded once
// instead of twice, which only lowers that error.
inline Lane sinTail(Lane t) {
  const Lane t2 = t * t;
  const Lane low =
      mulAdd(t2, mulAdd(splat(2.7557316101617874e-06), t, splat(-0.00019841269836756774)),
             mulAdd(splat(0.008333333333330948), t, splat(-0.16666666666666666)));
  return mulAdd(t2 * t2, mulAdd(splat(1.5918115263265974e-10), t, splat(-2.505113165023518e-08)),
                low);
}
inline Lane cosTail(Lane t) {
  const Lane t2 = t * t;
  const Lane low =
      mulAdd(t2, mulAdd(splat(-2.7557317271145144e-07), t, splat(2.480158729876456e-05)),
             mulAdd(splat(-0.0013888888888887398), t, splat(0.041666666666666664)));
  return mulAdd(t2 * t2, mulAdd(splat(-1.1382623647474604e-11), t, splat(2.087614614655861e-09)),
                low);
}
inline Lane atanTail(Lane t) {
  const Lane t2 = t * t;
  const Lane t4 = t2 * t2;
  const Lane p0 = mulAdd(splat(0.19999999999995519), t, splat(-0.3333333333333333));
  const Lane p1 = mulAdd(splat(0.11111111015234812), t, splat(-0.14285714284666276));
  const Lane p2 = mulAdd(splat(0.0769218317048485), t, splat(-0.09090904577248296));
  const Lane p3 = mulAdd(splat(0.058581464238093545), t, splat(-0.06664511160859166));
  const Lane p4 = mulAdd(splat(0.039231282023743305), t, splat(-0.050854367132677145));
  const Lane p5 = splat(-0.019176426315546866);
  const Lane low = mulAdd(t4, mulAdd(t2, p3, p2), mulAdd(t2, p1, p0));
  return mulAdd(t4 * t4, mulAdd(t2, p5, p4), low);
}

// Sine and cosine of a stored angle in [0, pi/2] (and of the single just
// above pi/2).  Above pi/4 the angle is reflected: r = pi/2 - a, where the
// first subtraction is exact (a is within a factor 2 of pi/2).
inline void sinCosLanes(Lane a, Lane& sine, Lane& cosine) {
  const Mask reflected = a > kQuarterPiHi;
  const Lane r = select(reflected, (splat(kHalfPiHi) - a) + kHalfPiLo, a);
  const Lane t = r * r;
  const Lane sinR = mulAdd(r, t * sinTail(t), r);
  const Lane cosR = mulAdd(t * t, cosTail(t), splat(1) - t * 0.5);
  sine = select(reflected, cosR, sinR);
  cosine = select(reflected, sinR, cosR);
}

// |atan(dy / dx)| from A = |dy| and B = |dx| > 0, with one division:
//   A <= B tan(pi/8):            atan(A / B)
//   A <= B tan(3 pi/8):  pi/4 + atan((A - B) / (A + B))
//   otherwise:           pi/2 - atan(B / A)
// A and B are singles within a factor 2.5 of each other in the middle range,
// so A - B and A + B are exact there.
inline Lane angleLanes(Lane A, Lane B) {
  const Mask outer = A > B * kTanThreeEighthsPi;
  const Mask middle = A > B * kTanEighthPi;
  // (A - 0 and B + 0 are A and B: masks in place of two selections.)
  const Lane num = select(outer, B, A - keep(middle, B));
  const Lane den = select(outer, A, B + keep(middle, A));
  const Lane z = num / den;
  const Lane t = z * z;
  const Lane atanZ = mulAdd(z, t * atanTail(t), z);
  // pi/2 as twice pi/4 (exact in both parts): the middle range's pi/4 taken
  // once more in the outer one (which lies within the middle one's mask);
  // masks in place of selections, which compete with the products.
  const Lane hi = keep(middle, splat(kQuarterPiHi)) + keep(outer, splat(kQuarterPiHi));
  const Lane lo = keep(middle, splat(kQuarterPiLo)) + keep(outer, splat(kQuarterPiLo));
  return hi + (flipSign(outer, atanZ) + lo);
}

// True in the lanes where every value within `bound` of `value` rounds to the
// single `value` rounds to.  The only rounding boundary that can lie that
// close is the midpoint M between the two singles around |value| (found by
// keeping the upper 24 significand bits and setting the 25th); |value| - M is
// exact.  The bound must stay below a quarter of the single's spacing, so
// that no boundary of a neighbouring binade is within reach; the single must
// be normal (subnormal spacing differs) and finite (the overflow edge is the
// midpoint above the largest single).  A value 0 with bound 0 is exact.
inline Mask provableLanes(Lane value, Lane bound) {
  const Lane magnitude = absLanes(value);
  constexpr long kTruncate = ~0x1FFFFFFFL;
  const Lane midpoint = fromBits((bitsOf(magnitude) & kTruncate) | 0x10000000L);
  const Mask clear = absLanes(magnitude - midpoint) > bound;
  const Mask small = bound < magnitude * 0x1p-26;
  const Mask normal = magnitude >= 0x1p-126;
  const Mask finite = magnitude < 0x1.ffffffp127;
  const Mask zero = (magnitude == 0) & (bound == 0);
  return (clear & small & normal & finite) | zero;
}

// The check of the pair values, taken on their bit patterns and gathered
// over a whole derivative: the verdict is one comparison at the end.  Each
// value's bound is below kPairGap units in its last place (K 2^-53 |D| with
// K <= kPairGap and |D| below twice its binade's power of two), and the
// midpoint between the two singles around |D| has the same exponent and
// the low 29 significand bits 2^28, so |D| is clear of it by more than the
// bound when those bits differ from 2^28 by more than kPairGap.  Seen as
// 32-bit halves (little-endian on every target): the low half, its 29 bits
// less 2^28 - kPairGap, is above 2 kPairGap just then; the high half, the
// sign cleared, is 0 (the value 0, its bound 0) or lies between the normal
// singles' 2^-126 and the top of the binade below the overflow edge (which
// leaves out the last sixteen singles: a refusal, never a wrong verdict).
using Halves = std::uint32_t __attribute__((vector_size(8 * kLanes)));
inline constexpr int kPairGap = 16;
static_assert(kDistGap <= kPairGap && kForceGap <= kPairGap && kAngleGap <= kPairGap &&
              kProductGap <= kPairGap);

inline Halves pairHalves(std::uint32_t low, std::uint32_t high) {
  return [&]<std::size_t... n>(std::index_sequence<n...>) {
    return Halves{(n % 2 == 0 ? low : high)...};
  }
  (std::make_index_sequence<2 * kLanes>{});
}

struct VectorPairChecks {
  Halves least, most;
  VectorPairChecks() : least(pairHalves(~0u, ~0u)), most(pairHalves(0, 0)) {}
  void add(Lane value) {
    const Halves masked = __builtin_bit_cast(Halves, value) & pairHalves(0x1FFFFFFF, 0x7FFFFFFF);
    const Halves shifted = masked - pairHalves(0x10000000 - kPairGap, 1);
    least = shifted < least ? shifted : least;
    most = masked > most ? masked : most;
  }
  Mask verdict() const {
    const auto ok =
        (least > pairHalves(2 * kPairGap, 0x380FFFFE)) & (most <= pairHalves(~0u, 0x47EFFFFE));
    return __builtin_bit_cast(Bits, ok) == -1;
  }
};

// The same with one lane, in plain integers (GCC's code for a vector of two
// halves is slower there).
struct ScalarPairChecks {
  std::uint32_t leastLow = ~0u, leastHigh = ~0u, mostHigh = 0;
  void add(double value) {
    const auto bits = __builtin_bit_cast(std::uint64_t, value);
    const auto low = static_cast<std::uint32_t>(bits & 0x1FFFFFFF) - (0x10000000 - kPairGap);
    const auto high = static_cast<std::uint32_t>(bits >> 32) & 0x7FFFFFFF;
    leastLow = low < leastLow ? low : leastLow;
    leastHigh = high - 1 < leastHigh ? high - 1 : leastHigh;
    mostHigh = high > mostHigh ? high : mostHigh;
  }
  bool verdict() const {
    return leastLow > 2 * kPairGap && leastHigh > 0x380FFFFE && mostHigh <= 0x47EFFFFE;
  }
};
using PairChecks = std::conditional_t<kLanes == 1, ScalarPairChecks, VectorPairChecks>;

// The pairs p .. p + kLanes * G - 1 of one derivative, G groups of lanes
// taken phase by phase: the groups' long chains of dependent operations
// (the divisions, the arctangent and the sine and cosine polynomials) are
// independent of each other and overlap in the processor.  Each stored
// single is computed from the stored singles before it, exactly as the
// reference arithmetic does; the differences of two singles, in double and
// converted, are the singles it stores (see derivatives_fast.cpp); the sign
// changes of the components are exact.
template <int G>
inline void pairGroups(PairBlock& b, int p, PairChecks& checks) {
  const std::int32_t* high = kPairLayout.j[b.bodyCount];
  const std::int32_t* low = kPairLayout.i[b.bodyCount];
  const std::int32_t* upper = kPairLayout.upper[b.bodyCount];
  Lane dx[G], dy[G], clampedDx[G], distS[G], forceS[G], angleS[G];
#pragma GCC unroll 4
  for (int g = 0; g < G; ++g) {
    const int q = p + g * kLanes;
    Lane xj, yj, xi, yi;
    gatherPositions(b.position, high + q, xj, yj);
    gatherPositions(b.position, low + q, xi, yi);
    dx[g] = toSingle(xj - xi);
    dy[g] = toSingle(yj - yi);
    // The x difference the angle and the x sign see (clampedSeparation).
    const Lane clamp = select(dx[g] < 0, splat(-kClampDistance), splat(kClampDistance));
    clampedDx[g] = select(absLanes(dx[g]) < kClampDistance, clamp, dx[g]);
  }
#pragma GCC unroll 4
  for (int g = 0; g < G; ++g) {
    // (Both squares are exact: fused or not, the sum is rounded once.)
    const Lane dist = sqrtLanes(mulAdd(dx[g], dx[g], dy[g] * dy[g]));
    checks.add(dist);
    distS[g] = single(dist);
  }
#pragma GCC unroll 4
  for (int g = 0; g < G; ++g) {
    const Lane force = load(b.forceFactor + p + g * kLanes) / (distS[g] * distS[g]);
    checks.add(force);
    forceS[g] = single(force);
  }
#pragma GCC unroll 4
  for (int g = 0; g < G; ++g) {
    const Lane angle = angleLanes(absLanes(dy[g]), absLanes(clampedDx[g]));
    checks.add(angle);
    angleS[g] = single(angle);
  }
#pragma GCC unroll 4
  for (int g = 0; g < G; ++g) {
    Lane sine, cosine;
    sinCosLanes(angleS[g], sine, cosine);
    const Lane fx = cosine * forceS[g];
    const Lane fy = sine * forceS[g];
    checks.add(fx);
    checks.add(fy);
    const Lane fxS = single(fx), fyS = single(fy);
    // (The clamped dx is never 0: its sign bit is its sign.)
    const Lane termX = withSignOf(fxS, clampedDx[g]);
    const Lane termY = flipSign(dy[g] < 0, fyS);
    const int q = p + g * kLanes;
    store(b.termX + q, termX);
    store(b.termY + q, termY);
    scatter(&b.upperX[0][0], upper + q, -termX);
    scatter(&b.upperY[0][0], upper + q, -termY);
  }
}

// The pairs of one derivative, three groups of lanes at a time while there
// are three, then the two or one left.
inline bool evaluatePairsLanes(PairBlock& b) {
  const int count = b.bodyCount * (b.bodyCount - 1) / 2;
  PairChecks checks;
  int p = 0;
  for (; p + 2 * kLanes < count; p += 3 * kLanes) pairGroups<3>(b, p, checks);
  if (p + kLanes < count) pairGroups<2>(b, p, checks);
  else if (p < count) pairGroups<1>(b, p, checks);
  return allLanes(checks.verdict());
}

// A sum of nine terms over a mass, from the sum and the sum of the partial
// sums' magnitudes.  Each partial sum is rounded once in double and once in
// extended: the gap grows by at most (2^-53 + 2^-64) |partial sum| a term,
// and the division adds its own two roundings; twice 2^-53 covers both and
// the rounding of the bound itself.  The partials are multiplied by
// massBound (reciprocalAbove(mass)), never less than divided by |mass|, one
// division fewer.
inline Lane accelerationValue(Lane sum, Lane partials, Lane mass, Lane massBound, Mask& proven) {
  const Lane value = sum / mass;
  proven = proven & provableLanes(value, (partials * massBound + absLanes(value)) * 0x1p-52);
  return value;
}

inline Lane accelerationLanes(const Lane (&terms)[9], Lane mass, Lane massBound, Mask& proven) {
  Lane sum = terms[0];
  Lane partials = splat(0);
  for (int k = 1; k < 9; ++k) {
    sum = sum + terms[k];
    partials = partials + absLanes(sum);
  }
  return accelerationValue(sum, partials, mass, massBound, proven);
}

// The accelerations of bodies 1..count into x[1..count] and y[1..count],
// the lanes of all bodies and both axes side by side (their chains of
// additions overlap).  Term t of body b is the pair (b, t + 1)'s negated
// term while t + 1 < b, else the pair (t + 2, b)'s term (forEachForceTerm),
// but body 1 takes (3, 1) before (2, 1): for lanes of consecutive bodies
// both lie side by side, the negations in a row of upper, the terms in pair
// order.  Lanes of bodies beyond count read entries that hold other values
// and are left out of the verdict.
inline constexpr int kBodyGroups = (kMaxBodies + kLanes - 1) / kLanes;

inline Lane forceTerm(const double* terms, const double (*upper)[kBodyRoom], Lane body, int t,
                      int first) {
  return select(body > t + 1, load(upper[t + 1] + first), load(terms + pairNumber(t + 2, first)));
}

// Groups g0 .. g0 + N - 1 of lanes of bodies.
template <int N>
inline void accelerationGroups(const PairBlock& block, int g0, int count, float* x, float* y,
                               Mask& proven) {
  Lane body[N], sumX[N], sumY[N], partialsX[N], partialsY[N];
#pragma GCC unroll 4
  for (int g = 0; g < N; ++g) {
    const int first = 1 + (g0 + g) * kLanes;
    body[g] = lanesOf([&](int lane) { return static_cast<double>(first + lane); });
    Lane x0 = forceTerm(block.termX, block.upperX, body[g], 0, first);
    Lane x1 = forceTerm(block.termX, block.upperX, body[g], 1, first);
    Lane y0 = forceTerm(block.termY, block.upperY, body[g], 0, first);
    Lane y1 = forceTerm(block.termY, block.upperY, body[g], 1, first);
    if (g0 + g == 0) {
      const Mask bodyOne = body[g] == 1;
      const Lane x = x0, y = y0;
      x0 = select(bodyOne, x1, x0);
      x1 = select(bodyOne, x, x1);
      y0 = select(bodyOne, y1, y0);
      y1 = select(bodyOne, y, y1);
    }
    sumX[g] = x0 + x1;
    sumY[g] = y0 + y1;
    partialsX[g] = absLanes(sumX[g]);  // 0 + |sum|
    partialsY[g] = absLanes(sumY[g]);
  }
#pragma GCC unroll 7
  for (int t = 2; t < 9; ++t)
#pragma GCC unroll 4
    for (int g = 0; g < N; ++g) {
      const int first = 1 + (g0 + g) * kLanes;
      sumX[g] = sumX[g] + forceTerm(block.termX, block.upperX, body[g], t, first);
      sumY[g] = sumY[g] + forceTerm(block.termY, block.upperY, body[g], t, first);
      partialsX[g] = partialsX[g] + absLanes(sumX[g]);
      partialsY[g] = partialsY[g] + absLanes(sumY[g]);
    }
#pragma GCC unroll 4
  for (int g = 0; g < N; ++g) {
    const int first = 1 + (g0 + g) * kLanes;
    const Lane mass = load(block.massLanes + first);
    const Lane massBound = load(block.massBounds + first);
    Mask lanes = splat(0) == 0;
    const Lane valueX = accelerationValue(sumX[g], partialsX[g], mass, massBound, lanes);
    const Lane valueY = accelerationValue(sumY[g], partialsY[g], mass, massBound, lanes);
    proven = proven & (lanes | (body[g] > count));
    storeSingles(x + first, valueX);
    storeSingles(y + first, valueY);
  }
}

// The groups from g0 on, up to three side by side, while they hold a body
// up to count.
template <int g0 = 0>
inline void accelerationChunks(const PairBlock& block, int count, float* x, float* y,
                               Mask& proven) {
  constexpr int n = kBodyGroups - g0 < 3 ? kBodyGroups - g0 : 3;
  if constexpr (n > 0) {
    if (1 + g0 * kLanes > count) return;
    accelerationGroups<n>(block, g0, count, x, y, proven);
    accelerationChunks<g0 + n>(block, count, x, y, proven);
  }
}

inline bool accelerationsLanes(const PairBlock& block, int count, float* x, float* y) {
  Mask proven = splat(0) == 0;
  accelerationChunks(block, count, x, y, proven);
  return allLanes(proven);
}

// One stage of entries 1..40: the increment k = d h, a product of two
// singles, exact in double; the state k factor + saved, a sum of two singles
// (factor 1/2 or 1), rounded to double and then to single as once to single.
// False when a value is beyond the single range.
inline bool stageLanes(const float* d, float h, float factor, const float* saved, float* k,
                       float* state) {
  Mask finite = splat(0) == 0;
  for (int first = 1; first <= kStateLength; first += kLanes) {
    auto from = [&](const float* v) {
      return lanesOf([&](int lane) { return static_cast<double>(v[first + lane]); });
    };
    const Lane increment = toSingle(from(d) * static_cast<double>(h));
    storeSingles(k + first, increment);
    finite = finite & (absLanes(increment) <= 0x1.fffffep127);
    if (state) {
      const Lane next = toSingle(increment * static_cast<double>(factor) + from(saved));
      storeSingles(state + first, next);
      finite = finite & (absLanes(next) <= 0x1.fffffep127);
    }
  }
  return allLanes(finite);
}

// The final combination of entries 1..40, each with its bound: three
// additions, a division and an addition, each rounded in both formats (the
// bound multiplies by kSixthAbove where the value divides by 6).
// Returns the entries not proven, bit k for entry k.
inline std::uint64_t combinationLanes(const float* k1, const float* k2, const float* k3,
                                      const float* k4, const float* saved, float* stored) {
  std::uint64_t unproven = 0;
  for (int first = 1; first <= kStateLength; first += kLanes) {
    auto from = [&](const float* v) {
      return lanesOf([&](int lane) { return static_cast<double>(v[first + lane]); });
    };
    const Combination<Lane> c =
        combineIncrements<Lane>(from(k1), from(k2), from(k3), from(k4), from(saved));
    const Lane bound = ((absLanes(c.first) + absLanes(c.second) + absLanes(c.sum)) * kSixthAbove +
                        absLanes(c.sixth) + absLanes(c.value)) *
                       0x1p-52;
    const auto bits = static_cast<std::uint64_t>(maskBits(provableLanes(c.value, bound)));
    storeSingles(stored + first, c.value);
    unproven |= (~bits & ((1u << kLanes) - 1)) << first;
  }
  return unproven;
}

// The sine and cosine of count stored angles, kLanes at a time.
inline void sinCosOfAngles(const float* angle, double* sine, double* cosine, int count) {
  for (int k = 0; k < count; k += kLanes) {
    const Lane a =
        lanesOf([&](int n) { return k + n < count ? static_cast<double>(angle[k + n]) : 0.0; });
    Lane s, c;
    sinCosLanes(a, s, c);
    double sv[kLanes], cv[kLanes];
    store(sv, s);
    store(cv, c);
    for (int n = 0; n < kLanes && k + n < count; ++n) {
      sine[k + n] = sv[n];
      cosine[k + n] = cv[n];
    }
  }
}

// The arctangent (fastAngle) of count pairs of |dy| and the clamped |dx|.
inline void anglesOf(const double* absDy, const double* absDx, double* angle, int count) {
  for (int k = 0; k < count; k += kLanes) {
    const auto from = [&](const double* v) {
      return lanesOf([&](int n) { return k + n < count ? v[k + n] : 1.0; });
    };
    double values[kLanes];
    store(values, angleLanes(from(absDy), from(absDx)));
    for (int n = 0; n < kLanes && k + n < count; ++n) angle[k + n] = values[n];
  }
}

// The entry points of one compilation.
inline constexpr KernelSet kThisKernel = {
    kLanes,     kFused,           evaluatePairsLanes, accelerationsLanes,
    stageLanes, combinationLanes, sinCosOfAngles,     anglesOf,
};

}  // namespace
}  // namespace orbits::fast
