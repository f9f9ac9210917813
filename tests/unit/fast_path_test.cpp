// links: orbits_core
// The fast path against the reference arithmetic: the bounds on a large
// random sample, inputs placed next to rounding boundaries where rounding the
// double value straight to a single would be wrong, and whole runs (faults
// included) that must store the very same bits.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "ext_values.h"
#include "core/derivatives.h"
#include "core/fast/derivatives_fast.h"
#include "core/math_path.h"
#include "core_fixture.h"
#include "machine/numeric.h"

namespace orbits {
namespace {

namespace fast = orbits::fast;
using testing::computeDerivatives;
using testing::preparedRun;
using testing::startedSimulation;

// The math path and kernel of a test, put back afterwards.
class PathChoice {
 public:
  PathChoice(MathPath path, FastKernel kernel = fastKernel())
      : path_(mathPath()), kernel_(fastKernel()) {
    setMathPath(path);
    setFastKernel(kernel);
  }
  ~PathChoice() {
    setMathPath(path_);
    setFastKernel(kernel_);
  }

 private:
  MathPath path_;
  FastKernel kernel_;
};

// Every kernel this processor has; the ones it lacks are named once, so that
// a run on an older processor says what it left out.
std::vector<FastKernel> kernels() {
  static const std::vector<FastKernel> available = [] {
    std::vector<FastKernel> k;
    for (FastKernel kernel : kFastKernels) {
      if (kernelAvailable(kernel)) k.push_back(kernel);
      else
        std::printf("the processor lacks the %s kernel: its tests are skipped\n",
                    kernelName(kernel));
    }
    return k;
  }();
  return available;
}

// The gap between a double and the extended value, in units of 2^-53 of the
// double's magnitude.
double gapOf(double value, long double reference) {
  const long double gap = fabsl(static_cast<long double>(value) - reference);
  if (value == 0) return gap == 0 ? 0 : INFINITY;
  return static_cast<double>(gap / (fabsl(static_cast<long double>(value)) * 0x1p-53L));
}

// A single with a random significand and an exponent in [lowExp, highExp].
float randomSingle(std::mt19937_64& rng, int lowExp, int highExp) {
  std::uniform_int_distribution<int> exp(lowExp, highExp);
  std::uniform_real_distribution<float> significand(1.0f, 2.0f);
  return std::ldexp(significand(rng), exp(rng)) * (rng() & 1 ? -1.0f : 1.0f);
}

// Everything a derivative or a step writes that is read again, compared bit
// for bit.  The other pair tables are the reference arithmetic's working
// space, which the fast path leaves alone.
template <typename T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

::testing::AssertionResult sameResults(const Simulation& a, const Simulation& b) {
  struct Part {
    const char* name;
    bool same;
  };
  const Part parts[] = {
      {"state", sameBits(a.state, b.state)},
      {"savedState", sameBits(a.savedState, b.savedState)},
      {"derivative", sameBits(a.derivative, b.derivative)},
      {"k1", sameBits(a.k1, b.k1)},
      {"k2", sameBits(a.k2, b.k2)},
      {"k3", sameBits(a.k3, b.k3)},
      {"k4", sameBits(a.k4, b.k4)},
      {"x", sameBits(a.bodies.x, b.bodies.x)},
      {"y", sameBits(a.bodies.y, b.bodies.y)},
      {"pairFx", sameBits(a.pairs.pairFx, b.pairs.pairFx)},
      {"pairFy", sameBits(a.pairs.pairFy, b.pairs.pairFy)},
      {"stageTime", sameBits(a.stageTime, b.stageTime)},
  };
  for (const Part& p : parts)
    if (!p.same) return ::testing::AssertionFailure() << p.name << " differs";
  return ::testing::AssertionSuccess();
}

// The outcome of a run of steps: how many were completed and the fault that
// ended it, if any.
struct Outcome {
  long steps = 0;
  int code = 0;
  int location = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome runSteps(Simulation& sim, MathPath path, FastKernel kernel, long steps) {
  const PathChoice choice(path, kernel);
  Outcome o;
  try {
    for (; o.steps < steps; ++o.steps) {
      stepRungeKutta(sim);
      sim.simTime = toSingle(Ext(sim.timeStep) + sim.simTime);
    }
  } catch (const RunTimeError& e) {
    o.code = e.code;
    o.location = e.location;
  }
  return o;
}

// ---------------------------------------------------------------------------
// The bounds on random samples.

TEST(FastPathBounds, SineAndCosineStayWithinTheirGap) {
  std::mt19937_64 rng(1);
  const std::uint32_t last = std::bit_cast<std::uint32_t>(1.5707964f);
  std::uniform_int_distribution<std::uint32_t> bits(0, last);
  double worst = 0;
  std::vector<float> angles;
  for (int n = 0; n < 400000; ++n) angles.push_back(std::bit_cast<float>(bits(rng)));
  // The ends of the range and both sides of the reflection at pi/4.
  for (std::uint32_t b = 0; b < 64; ++b) {
    angles.push_back(std::bit_cast<float>(b));
    angles.push_back(std::bit_cast<float>(last - b));
    angles.push_back(std::bit_cast<float>(std::bit_cast<std::uint32_t>(0.785398163f) - 32 + b));
  }
  // Every kernel's values within the gap; those of a kernel that does not
  // fuse must be the one-lane kernel's, bit for bit.
  struct Values {
    FastKernel kernel;
    std::vector<double> sines, cosines;
  };
  std::vector<Values> all;
  for (FastKernel kernel : kernels()) {
    Values v{kernel, std::vector<double>(angles.size()), std::vector<double>(angles.size())};
    fast::kernelSet(kernel).sinCos(angles.data(), v.sines.data(), v.cosines.data(),
                                   static_cast<int>(angles.size()));
    all.push_back(std::move(v));
  }
  for (std::size_t n = 0; n < angles.size(); ++n) {
    double sine, cosine;
    fast::fastSinCos(angles[n], sine, cosine);
    Ext sineRef, cosineRef;
    sinCosExt(angles[n], sineRef, cosineRef);
    for (const Values& v : all) {
      const double g = std::max(gapOf(v.sines[n], longDoubleOf(sineRef)),
                                gapOf(v.cosines[n], longDoubleOf(cosineRef)));
      worst = std::max(worst, g);
      ASSERT_LE(g, fast::kSinCosGap) << angles[n] << ", " << kernelName(v.kernel);
      if (fast::kernelSet(v.kernel).fused) continue;
      ASSERT_EQ(sine, v.sines[n]) << angles[n] << ", " << kernelName(v.kernel);
      ASSERT_EQ(cosine, v.cosines[n]) << angles[n] << ", " << kernelName(v.kernel);
    }
  }
  RecordProperty("worstGap", std::to_string(worst));
}

TEST(FastPathBounds, TheAngleStaysWithinItsGap) {
  std::mt19937_64 rng(2);
  std::vector<double> absDy, absDx;
  std::vector<long double> reference;
  for (int n = 0; n < 1000000; ++n) {
    // Differences from a few metres to beyond the solar system, and a share
    // of pairs close to the three ranges' edges and the clamp.
    float dy = randomSingle(rng, -10, 45);
    float dx = randomSingle(rng, -10, 45);
    switch (n % 4) {
      case 1:
        dy = dx * (n % 8 == 1 ? 0.41421357f : 2.4142137f) * (1 + randomSingle(rng, -30, -20));
        break;
      case 2: dy = dx * (1 + randomSingle(rng, -30, -1)); break;
      case 3: dx = randomSingle(rng, -10, 9); break;
      default: break;
    }
    if (std::fabs(dx) < 1000) dx = dx < 0 ? -1000.0f : 1000.0f;
    absDy.push_back(std::fabs(dy));
    absDx.push_back(std::fabs(dx));
    reference.push_back(longDoubleOf(absExt(atanExt(Ext(dy) / dx))));
  }
  // Every kernel's (the one-lane kernel's is fastAngle).
  for (FastKernel kernel : kernels()) {
    std::vector<double> angle(absDy.size());
    fast::kernelSet(kernel).angles(absDy.data(), absDx.data(), angle.data(),
                                   static_cast<int>(angle.size()));
    double worst = 0;
    for (std::size_t n = 0; n < angle.size(); ++n) {
      if (kernel == FastKernel::kScalar) {
        ASSERT_EQ(angle[n], fast::fastAngle(absDy[n], absDx[n]));
      }
      const double g = gapOf(angle[n], reference[n]);
      worst = std::max(worst, g);
      ASSERT_LE(g, fast::kAngleGap) << absDy[n] << " / " << absDx[n] << ", " << kernelName(kernel);
    }
    RecordProperty(std::string("worstGap_") + kernelName(kernel), std::to_string(worst));
    // Half the bound is margin for arguments the sample missed.
    EXPECT_LE(worst, fast::kAngleGap / 2) << kernelName(kernel);
  }
}

TEST(FastPathBounds, DistanceForceAndComponentsStayWithinTheirGaps) {
  std::mt19937_64 rng(3);
  const float gravConst = 6.67e-11f;
  for (int n = 0; n < 300000; ++n) {
    const float dx = randomSingle(rng, -20, 45), dy = randomSingle(rng, -20, 45);
    const float mj = randomSingle(rng, 40, 100), mi = randomSingle(rng, 40, 100);
    const double dist = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    const long double distRef = longDoubleOf(sqrtExt(Ext(dx) * dx + Ext(dy) * dy));
    ASSERT_LE(gapOf(dist, distRef), fast::kDistGap);
    const float distS = static_cast<float>(distRef);
    const double force =
        static_cast<double>(mj) * mi * gravConst / (static_cast<double>(distS) * distS);
    const long double forceRef = longDoubleOf(Ext(mj) * mi * gravConst / distS / distS);
    ASSERT_LE(gapOf(force, forceRef), fast::kForceGap);
    const float angle = singleOf(absExt(atanExt(Ext(dy) / dx)));
    const float forceS = randomSingle(rng, -100, 100);
    double sine, cosine;
    fast::fastSinCos(angle, sine, cosine);
    Ext sineRef, cosineRef;
    sinCosExt(angle, sineRef, cosineRef);
    ASSERT_LE(gapOf(cosine * forceS, longDoubleOf(cosineRef * forceS)), fast::kProductGap);
    ASSERT_LE(gapOf(sine * forceS, longDoubleOf(sineRef * forceS)), fast::kProductGap);
  }
}

// The sums are checked against a bound computed with them; wherever the check
// accepts, the single must be the reference's.
// The stores after each step taken in double: the shown values' quotients,
// the run's clock (a sum) and the day count (two divisions), each the single
// of the extended value for operands of every size (results near the
// overflow edge and in the subnormal range included), small integers whose
// results sit on and near midpoints, and zeros; a result beyond the single
// range faults as the extended store does.
TEST(FastPathBounds, StoresAfterAStepAreTheExtendedSingles) {
  std::mt19937_64 rng(5);
  std::vector<std::pair<float, float>> cases;
  for (int n = 0; n < 1000000; ++n) {
    const float a = randomSingle(rng, -126, 127), b = randomSingle(rng, -126, 127);
    cases.emplace_back(n % 2 ? -a : a, n % 3 ? b : -b);
  }
  for (int a = -300; a <= 300; ++a)
    for (int b = 1; b <= 300; ++b) cases.emplace_back(static_cast<float>(a), static_cast<float>(b));
  cases.emplace_back(0.0f, 3.0f);
  cases.emplace_back(-0.0f, 3.0f);
  cases.emplace_back(0.0f, -3.0f);
  cases.emplace_back(-0.0f, -0.0f);
  cases.emplace_back(1.5e38f, 0.5f);                 // a quotient beyond the single range
  cases.emplace_back(FLT_MAX, FLT_MAX);              // a sum beyond it
  cases.emplace_back(0x1p-126f, -0x1.000002p-126f);  // a subnormal sum
  cases.emplace_back(1.0f, 0.0f);
  for (int k = 0; k <= 4000; ++k) cases.emplace_back(static_cast<float>(k) * 2160.0f, 1.0f);
  struct Store {
    const char* what;
    float (*fast)(float, float);
    Ext (*extended)(float, float);
    bool faultsAmongCases;  // an operand pair above leaves the single range
  };
  const Store stores[] = {
      {"quotient", [](float a, float b) { return quotientToSingle(a, b); },
       [](float a, float b) { return Ext(a) / b; }, true},
      {"sum", [](float a, float b) { return sumToSingle(a, b); },
       [](float a, float b) { return Ext(a) + b; }, true},
      {"days", [](float a, float) { return daysToSingle(a); },
       [](float a, float) { return Ext(a) / 3600 / 24; }, false},
  };
  for (const Store& store : stores) {
    SCOPED_TRACE(store.what);
    int faults = 0;
    for (auto [a, b] : cases) {
      float expected = 0;
      int expectedCode = 0;
      try {
        expected = toSingle(store.extended(a, b));
      } catch (const RunTimeError& e) {
        expectedCode = e.code;
      }
      try {
        const float got = store.fast(a, b);
        ASSERT_EQ(expectedCode, 0) << a << ", " << b;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected))
            << a << ", " << b;
      } catch (const RunTimeError& e) {
        ASSERT_EQ(e.code, expectedCode) << a << ", " << b;
        ++faults;
      }
    }
    if (store.faultsAmongCases) {
      EXPECT_GE(faults, 1);
    }
  }
}

TEST(FastPathBounds, AcceptedSumsAreTheReferenceSingles) {
  std::mt19937_64 rng(4);
  int refused = 0;
  for (int n = 0; n < 300000; ++n) {
    float terms[9];
    const int spread = n % 3 == 0 ? 2 : 30;  // cancelling terms of one size, or very mixed
    for (float& t : terms) t = randomSingle(rng, 60, 60 + spread);
    const float mass = randomSingle(rng, 60, 100);
    Ext sum = terms[0];
    for (int k = 1; k < 9; ++k) sum = sum + terms[k];
    const float reference = singleOf(sum / mass);
    float stored;
    if (fast::accelerationFast(terms, mass, stored))
      ASSERT_EQ(std::bit_cast<std::uint32_t>(stored), std::bit_cast<std::uint32_t>(reference)) << n;
    else ++refused;

    const float k1 = randomSingle(rng, -10, 10), k2 = randomSingle(rng, -10, 10);
    const float k3 = randomSingle(rng, -10, 10), k4 = randomSingle(rng, -10, 10);
    const float saved = randomSingle(rng, -10, 14);
    const float combined = singleOf((Ext(2) * k2 + k1 + Ext(2) * k3 + k4) / 6 + saved);
    if (fast::finalCombinationFast(k1, k2, k3, k4, saved, stored))
      ASSERT_EQ(std::bit_cast<std::uint32_t>(stored), std::bit_cast<std::uint32_t>(combined)) << n;
    else ++refused;
  }
  // Refusals come from cancelling sums; they must stay rare (here about 0.1 %).
  EXPECT_LT(refused, 3000);
}

// The bounds of the sums and of the final combination multiply where the
// values divide: by a factor never below the quotient's (fma's sign of
// r m - 1 is exact), and not far above it.
TEST(FastPathBounds, BoundFactorsAreNeverBelowTheQuotients) {
  const float masses[] = {1.0f,      3.0f,      6.0f,    0x1p-149f, 0x1p-126f, 3.3e23f,
                          5.972e24f, 1.989e30f, FLT_MAX, -7.35e22f, -1.0f};
  for (float mass : masses) {
    SCOPED_TRACE(mass);
    const double m = std::fabs(static_cast<double>(mass));
    const double r = fast::reciprocalAbove(mass);
    EXPECT_GE(std::fma(r, m, -1.0), 0.0);
    EXPECT_LE(r, 1 / m * (1 + 0x1p-50));
  }
  EXPECT_GE(std::fma(fast::kSixthAbove, 6.0, -1.0), 0.0);
  EXPECT_LT(std::fma(std::nextafter(fast::kSixthAbove, 0.0), 6.0, -1.0), 0.0);
  EXPECT_EQ(fast::reciprocalAbove(0.0), INFINITY);
}

// ---------------------------------------------------------------------------
// Inputs next to rounding boundaries: the double value rounds to one single,
// the extended one to its neighbour.  The check must refuse them, and the
// derivative must then be the reference's.

// Distances sqrt(F^2 + dy^2) pushed onto the midpoint above F: dy^2 / 2F is
// half the single spacing of F, and among many F some land within a double's
// last place of the midpoint.
std::vector<std::pair<float, float>> distancesOnAMidpoint() {
  std::vector<std::pair<float, float>> found;
  float f = 1.5e10f;
  for (int n = 0; n < 20000 && found.size() < 8; ++n, f = std::nextafter(f, INFINITY)) {
    const double spacing = std::nextafter(f, INFINITY) - static_cast<double>(f);
    float dy = static_cast<float>(std::sqrt(f * spacing));
    for (int step = 0; step < 8; ++step, dy = std::nextafter(dy, INFINITY)) {
      const double dist = std::sqrt(static_cast<double>(f) * f + static_cast<double>(dy) * dy);
      const long double reference = longDoubleOf(sqrtExt(Ext(f) * f + Ext(dy) * dy));
      if (static_cast<float>(dist) != static_cast<float>(reference)) found.emplace_back(f, dy);
    }
  }
  return found;
}

// One derivative from start the reference way.
Simulation referenceDerivative(Simulation sim) {
  const PathChoice choice(MathPath::kExactReference);
  computeDerivatives(sim);
  return sim;
}

// One derivative from start on every kernel: each gives `fallbacks`
// derivatives back to the reference and stores what it stores.
void expectSameDerivative(const Simulation& start, const Simulation& reference,
                          std::uint64_t fallbacks) {
  for (FastKernel kernel : kernels()) {
    SCOPED_TRACE(kernelName(kernel));
    Simulation fastSim = start;
    const PathChoice choice(MathPath::kFast, kernel);
    const std::uint64_t before = fastPathCounts().derivativeFallbacks;
    computeDerivatives(fastSim);
    EXPECT_EQ(fastPathCounts().derivativeFallbacks, before + fallbacks);
    EXPECT_TRUE(sameResults(fastSim, reference));
  }
}

// Mercury placed at (x, y) beside the Sun: with each kernel, the fast
// derivative falls back exactly once and stores what the reference stores.
// Returns the reference's result.
Simulation fallsBackOnce(float x, float y) {
  Simulation reference = startedSimulation(2);
  reference.bodies.x[2] = x;
  reference.bodies.y[2] = y;
  prepareRun(reference);
  const Simulation start = reference;
  reference = referenceDerivative(start);
  expectSameDerivative(start, reference, 1);
  return reference;
}

TEST(FastPathBoundaries, ADistanceOnAMidpointGoesToTheReference) {
  const auto cases = distancesOnAMidpoint();
  ASSERT_GE(cases.size(), 4u) << "the search found too few boundary cases";
  for (auto [f, dy] : cases) {
    SCOPED_TRACE(::testing::Message() << f << ", " << dy);
    const double dist = std::sqrt(static_cast<double>(f) * f + static_cast<double>(dy) * dy);
    EXPECT_FALSE(fast::provable(dist, std::fabs(dist) * (fast::kDistGap * 0x1p-53)));
    const Simulation reference = fallsBackOnce(f, dy);
    // The unchecked double would have stored the other single.
    EXPECT_NE(static_cast<float>(dist), reference.pairs.pairDist[2][1]);
  }
}

// Angles atan(A / B) within a few double places of a single midpoint, from
// the best rational approximations A / B of tan(midpoint) with 24-bit A, B.
std::vector<std::pair<float, float>> anglesOnAMidpoint() {
  std::vector<std::pair<float, float>> found;
  float lower = 0.05f;
  for (int n = 0; n < 200000 && found.size() < 6; ++n, lower = std::nextafter(lower, 1.0f)) {
    const long double midpoint =
        (static_cast<long double>(lower) + std::nextafter(lower, 1.0f)) / 2;
    const long double target = tanl(midpoint);
    // Continued fraction of the target; keep the last convergent below 2^24.
    long double x = target;
    long double p0 = 1, q0 = 0, p1 = floorl(x), q1 = 1;
    for (int k = 0; k < 40; ++k) {
      const long double frac = x - floorl(x);
      if (frac == 0) break;
      x = 1 / frac;
      const long double a = floorl(x);
      const long double p2 = a * p1 + p0, q2 = a * q1 + q0;
      if (p2 >= 0x1p24L || q2 >= 0x1p24L) break;
      p0 = p1, q0 = q1, p1 = p2, q1 = q2;
    }
    if (q1 < 0x1p20L) continue;
    // Scale the pair into the range of distances the program sees.
    const float dy = static_cast<float>(std::ldexp(static_cast<double>(p1), 20));
    const float dx = static_cast<float>(std::ldexp(static_cast<double>(q1), 20));
    const double angle = fast::fastAngle(dy, dx);
    const float reference = singleOf(absExt(atanExt(Ext(dy) / dx)));
    if (static_cast<float>(angle) != reference) found.emplace_back(dy, dx);
  }
  return found;
}

TEST(FastPathBoundaries, AnAngleOnAMidpointGoesToTheReference) {
  const auto cases = anglesOnAMidpoint();
  ASSERT_GE(cases.size(), 2u) << "the search found too few boundary cases";
  for (auto [dy, dx] : cases) {
    SCOPED_TRACE(::testing::Message() << dy << " / " << dx);
    const double angle = fast::fastAngle(dy, dx);
    EXPECT_FALSE(fast::provable(angle, angle * (fast::kAngleGap * 0x1p-53)));
    fallsBackOnce(dx, dy);
  }
}

// Sums whose extended value lies 2^-62 above a midpoint, which the double
// loses: the double ties to the even single below, the extended value rounds
// up.
TEST(FastPathBoundaries, SumsJustAboveAMidpointAreRefused) {
  struct Case {
    const char* what;
    float lower;  // the single below the midpoint, with an even last place
  };
  const Case cases[] = {{"one", 1.0f}, {"a force's size", 0x1.5p71f}, {"a small pull", 0x1.8p-30f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float half = (std::nextafter(c.lower, INFINITY) - c.lower) / 2;
    const float above = std::ldexp(c.lower, -62);
    const float terms[9] = {c.lower, half, above, 0, 0, 0, 0, 0, 0};
    Ext sum = terms[0];
    for (int k = 1; k < 9; ++k) sum = sum + terms[k];
    const float reference = singleOf(sum / 1.0f);
    double unchecked = 0;
    for (float t : terms) unchecked = unchecked + t;
    ASSERT_NE(static_cast<float>(unchecked), reference);
    float stored;
    EXPECT_FALSE(fast::accelerationFast(terms, 1.0f, stored));

    // (2 k2 + k1 + 2 k3 + k4) / 6 + saved with the same shape.
    const float k4 = 6 * half, k1 = 6 * above;
    const float combined = singleOf((Ext(2) * 0.0f + k1 + Ext(2) * 0.0f + k4) / 6 + c.lower);
    ASSERT_NE(static_cast<float>((0.0 + k1 + 0.0 + k4) / 6 + c.lower), combined);
    EXPECT_FALSE(fast::finalCombinationFast(k1, 0, 0, k4, c.lower, stored));
  }
}

// Bodies on one horizontal line with a negative gravitational constant or
// mass: every force is negative, its sine 0, so each y component is -0 and
// the sums add zeros of both signs.  Every kernel proves those zeros and must
// store them with the reference's signs.
TEST(FastPathBoundaries, ZerosKeepTheirSigns) {
  struct Case {
    const char* name;
    float gravConstFactor, massFactor;
  };
  for (const Case& c : {Case{"negative G", -1, 1}, Case{"negative masses", 1, -1}}) {
    SCOPED_TRACE(c.name);
    Simulation start = startedSimulation(4);
    for (int i = 1; i <= 4; ++i) {
      start.bodies.x[i] = 1e11f * static_cast<float>(i);
      start.bodies.y[i] = 2e10f;
    }
    start.bodies.massKg[2] *= c.massFactor;
    start.gravConst *= c.gravConstFactor;
    prepareRun(start);
    const Simulation reference = referenceDerivative(start);
    ASSERT_TRUE(std::signbit(reference.pairs.pairFy[3][2]));
    expectSameDerivative(start, reference, 0);
  }
}

TEST(FastPathBoundaries, TheCheckRefusesWhatItCannotRoundSafely) {
  struct Case {
    const char* what;
    double value, bound;
    bool provable;
  };
  const double one = 1, midpoint = 1 + 0x1p-24;
  const Case cases[] = {
      {"far from a boundary", 1.25, 0x1p-50, true},
      {"a single exactly", one, 0x1p-50, true},
      {"within the bound of the midpoint", midpoint + 0x1p-52, 0x1p-51, false},
      {"just outside the bound", midpoint + 0x1p-50, 0x1p-51, true},
      {"on the midpoint", midpoint, 0x1p-60, false},
      {"exact zero", 0, 0, true},
      {"zero with a bound", 0, 0x1p-80, false},
      {"subnormal single", 0x1p-130, 0x1p-190, false},
      {"below the overflow edge", 0x1.fffffep127, 0x1p80, true},
      {"beyond the overflow edge", 0x1.ffffff8p127, 0x1p80, false},
      {"a bound of a quarter of the spacing", 1 + 0x1p-30, 0x1p-25, false},
      {"not a number", NAN, 0, false},
      {"infinite", INFINITY, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fast::provable(c.value, c.bound), c.provable) << c.what;
    EXPECT_EQ(fast::provable(-c.value, c.bound), c.provable) << c.what << ", negated";
  }
}

// ---------------------------------------------------------------------------
// Whole runs: every stored bit the same, step after step.

// Ten bodies scattered over a few astronomical units with random masses and
// speeds: every quadrant, near misses and lopsided sums.
Simulation scatteredBodies(unsigned seed) {
  std::mt19937_64 rng(seed);
  Simulation sim = startedSimulation(10);
  std::uniform_real_distribution<float> place(-3e11f, 3e11f), speed(-4e4f, 4e4f), mass(20, 30);
  for (int i = 1; i <= 10; ++i) {
    sim.bodies.x[i] = place(rng);
    sim.bodies.y[i] = place(rng);
    sim.bodies.vx[i] = speed(rng);
    sim.bodies.vy[i] = speed(rng);
    sim.bodies.massKg[i] = std::pow(10.0f, mass(rng));
  }
  prepareRun(sim);
  return sim;
}

// The same bits, and from the fast path itself: a fast path whose every
// derivative went back to the reference would give them too.
void expectSameRuns(Simulation start, long steps) {
  Simulation reference = start;
  const Outcome expected = runSteps(reference, MathPath::kExactReference, fastKernel(), steps);
  for (FastKernel kernel : kernels()) {
    SCOPED_TRACE(kernelName(kernel));
    Simulation fastSim = start;
    const FastPathCounts before = fastPathCounts();
    EXPECT_EQ(runSteps(fastSim, MathPath::kFast, kernel, steps), expected);
    EXPECT_TRUE(sameResults(fastSim, reference));
    const std::uint64_t calls = fastPathCounts().derivativeCalls - before.derivativeCalls;
    const std::uint64_t givenBack =
        fastPathCounts().derivativeFallbacks - before.derivativeFallbacks;
    EXPECT_LT(givenBack * 100, calls) << givenBack << " of " << calls << " derivatives given back";
  }
}

TEST(FastPathRuns, CatalogueRunsStoreTheSameBits) {
  struct Case {
    int bodyCount;
    long steps;
  };
  // One, three, five and nine planets: every way the kernels split the pairs
  // into groups of lanes.
  for (const Case& c : {Case{2, 40000}, Case{4, 30000}, Case{6, 20000}, Case{10, 15000}}) {
    SCOPED_TRACE(c.bodyCount);
    expectSameRuns(preparedRun(c.bodyCount), c.steps);
  }
}

// A run of fewer bodies after one of nine planets: the sums take the force
// terms the nine left in the pairs of the others, on both paths.  The Sun
// alone still sums the terms of body 2, the pair (2, 1) negated among them.
TEST(FastPathRuns, ALaterRunWithFewerBodiesSumsTheTermsLeftBehind) {
  Simulation nine = preparedRun(10);
  runSteps(nine, MathPath::kExactReference, fastKernel(), 20);
  for (int bodyCount : {1, 4}) {
    SCOPED_TRACE(bodyCount);
    Simulation start = nine;
    start.bodyCount = static_cast<std::int16_t>(bodyCount);
    start.planetCount = static_cast<std::int16_t>(bodyCount - 1);
    prepareRun(start);
    // The terms left behind tell: without them the run goes elsewhere.
    Simulation cleared = start, withTerms = start;
    for (int j = bodyCount + 1; j <= kMaxBodies; ++j)
      for (int i = 1; i < j; ++i) cleared.pairs.pairFx[j][i] = cleared.pairs.pairFy[j][i] = 0;
    runSteps(cleared, MathPath::kExactReference, fastKernel(), 100);
    runSteps(withTerms, MathPath::kExactReference, fastKernel(), 100);
    ASSERT_FALSE(sameBits(cleared.state, withTerms.state));
    expectSameRuns(start, 3000);
  }
}

TEST(FastPathRuns, ScatteredBodiesStoreTheSameBits) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    expectSameRuns(scatteredBodies(seed), 1500);
  }
}

// Each step compared on its own as well: a difference that a later step
// happened to wash out would still show.
TEST(FastPathRuns, EveryStepOfANinePlanetRunIsTheSame) {
  Simulation reference = preparedRun(10);
  std::vector<Simulation> fastSims(kernels().size(), reference);
  for (int step = 0; step < 2000; ++step) {
    runSteps(reference, MathPath::kExactReference, fastKernel(), 1);
    for (std::size_t k = 0; k < fastSims.size(); ++k) {
      runSteps(fastSims[k], MathPath::kFast, kernels()[k], 1);
      ASSERT_TRUE(sameResults(fastSims[k], reference))
          << "step " << step << ", " << kernelName(kernels()[k]);
    }
  }
}

TEST(FastPathRuns, FaultsComeWithTheSameCodePlaceAndStep) {
  struct Case {
    const char* what;
    int bodyCount;
    void (*change)(Simulation&);
    int code;
    long atLeastSteps = 0;  // steps completed before the fault
  };
  const Case cases[] = {
      {"two bodies at one place", 4, [](Simulation& s) { s.bodies.x[3] = s.bodies.x[2]; },
       kFaultDivision},
      {"a zero mass", 4, [](Simulation& s) { s.bodies.massKg[3] = 0; }, kFaultDivision},
      {"a force beyond the single range", 3, [](Simulation& s) { s.bodies.x[3] = 100; },
       kFaultOverflow},
      {"an increment beyond the single range", 2, [](Simulation& s) { s.bodies.vx[2] = 3e38f; },
       kFaultOverflow},
      {"a position that overflows after a few steps", 3,
       [](Simulation& s) { s.bodies.vx[3] = 4e32f; }, kFaultOverflow, 3},
      {"an acceleration beyond the single range", 3,
       [](Simulation& s) {
         // A force in range on a very light body a fraction of a nanometre
         // from the Sun.
         s.bodies.x[2] = 1e-10f;
         s.bodies.massKg[2] = 1e-20f;
       },
       kFaultOverflow},
      {"bodies that meet on their way", 3,
       [](Simulation& s) {
         // Body 3 starts straight above body 2 and falls onto it.
         s.bodies.x[3] = s.bodies.x[2];
         s.bodies.y[3] = 2e7f;
         s.bodies.vy[3] = -2e7f / 172800 * 4;
         s.bodies.vy[2] = 0;
         s.bodies.massKg[3] = 1e10f;
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Simulation start = startedSimulation(c.bodyCount);
    c.change(start);
    prepareRun(start);
    Simulation reference = start;
    const Outcome expected = runSteps(reference, MathPath::kExactReference, fastKernel(), 50);
    if (c.code != 0) {
      EXPECT_EQ(expected.code, c.code);
    }
    EXPECT_GE(expected.steps, c.atLeastSteps);
    for (FastKernel kernel : kernels()) {
      SCOPED_TRACE(kernelName(kernel));
      Simulation fastSim = start;
      const Outcome got = runSteps(fastSim, MathPath::kFast, kernel, 50);
      EXPECT_EQ(got, expected) << "steps " << got.steps << " code " << got.code << " at "
                               << got.location;
      EXPECT_TRUE(sameResults(fastSim, reference));
      EXPECT_EQ(pendingFault, 0);
    }
  }
}

TEST(FastPathRuns, TheReferenceChoiceKeepsTheFastPathOut) {
  const PathChoice choice(MathPath::kExactReference);
  const FastPathCounts before = fastPathCounts();
  Simulation sim = preparedRun(10);
  for (int n = 0; n < 10; ++n) stepRungeKutta(sim);
  EXPECT_EQ(fastPathCounts().derivativeCalls, before.derivativeCalls);
}

TEST(FastPathRuns, AKernelTheProcessorLacksIsRefused) {
  const FastKernel before = fastKernel();
  EXPECT_EQ(before, bestKernel());
  EXPECT_EQ(setFastKernel(FastKernel::kAvx2), avx2Available());
  EXPECT_EQ(setFastKernel(FastKernel::kAvx512), avx512Available());
#if defined(__aarch64__)
  EXPECT_TRUE(setFastKernel(FastKernel::kNeon));
#else
  EXPECT_FALSE(setFastKernel(FastKernel::kNeon));
#endif
  EXPECT_EQ(setFastKernel(FastKernel::kSimd128), kernelAvailable(FastKernel::kSimd128));
  EXPECT_TRUE(setFastKernel(FastKernel::kScalar));
  EXPECT_EQ(fastKernel(), FastKernel::kScalar);
  setFastKernel(before);
}

TEST(FastPathRuns, KernelsAreNamedOneToOne) {
  for (FastKernel kernel : kFastKernels) {
    FastKernel named = FastKernel::kScalar;
    ASSERT_TRUE(kernelNamed(kernelName(kernel), named)) << kernelName(kernel);
    EXPECT_EQ(named, kernel);
  }
  FastKernel untouched = FastKernel::kAvx2;
  for (const char* name : {"", "AVX2", "sse2", "avx2 "})
    EXPECT_FALSE(kernelNamed(name, untouched)) << '"' << name << '"';
  EXPECT_EQ(untouched, FastKernel::kAvx2);
}

}  // namespace
}  // namespace orbits
