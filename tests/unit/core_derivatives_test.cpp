// links: orbits_core
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/derivatives.h"
#include "core/math_path.h"
#include "core_fixture.h"
#include "machine/numeric.h"

namespace orbits {
namespace {

using testing::computeDerivatives;
using testing::preparedRun;
using testing::startedSimulation;

constexpr float kSentinel = -12345;

// The tests that read the pair tables other than the force components take
// the reference arithmetic: those tables are its working space, which the
// fast path leaves alone (the runs' tests compare the two paths).

// The Sun and one planet placed at (x, y) relative to it; the state as the
// run builds it.
Simulation sunAndPlanet(float x, float y) {
  Simulation sim = startedSimulation(2);
  sim.bodies.x[2] = x;
  sim.bodies.y[2] = y;
  prepareRun(sim);
  return sim;
}

TEST(Derivatives, SunAndMercury) {
  Simulation sim = preparedRun(2);
  computeDerivativesExactReference(sim);
  const PairTables& p = sim.pairs;
  EXPECT_EQ(p.pairAngle[2][1], 0.0f);
  EXPECT_NEAR(p.pairForce[2][1], 2.077e22, 0.0005e22);
  EXPECT_EQ(p.pairFx[2][1], p.pairForce[2][1]);
  EXPECT_EQ(p.pairFy[2][1], 0.0f);
  EXPECT_NEAR(sim.derivative[21], 1.044e-8, 0.0005e-8);  // the Sun is pulled towards Mercury
  EXPECT_NEAR(sim.derivative[22], -6.270e-2, 0.0005e-2);
  EXPECT_EQ(sim.derivative[31], 0.0f);
  EXPECT_EQ(sim.derivative[32], 0.0f);
  EXPECT_EQ(sim.derivative[12], 58970.0f);
  // The body table follows the state.
  EXPECT_EQ(sim.bodies.x[2], 46e9f);
}

TEST(Derivatives, TheForceIsHeldExtendedUntilItIsBackInRange) {
  // Sun and Jupiter: the mass product is about 3.8e57, far beyond a single.
  Simulation sim = preparedRun(6);
  computeDerivativesExactReference(sim);
  const long double expected = static_cast<long double>(sim.bodies.massKg[6]) *
                               sim.bodies.massKg[1] * sim.gravConst / sim.pairs.pairDist[6][1] /
                               sim.pairs.pairDist[6][1];
  EXPECT_EQ(sim.pairs.pairForce[6][1], static_cast<float>(expected));
  EXPECT_NEAR(sim.pairs.pairForce[6][1], 4.598e23, 0.0005e23);
}

TEST(Derivatives, TheSunAloneEvaluatesNoPair) {
  Simulation sim = preparedRun(1);
  for (auto& row : sim.pairs.pairDx) row.fill(kSentinel);
  for (int k = 21; k <= 40; ++k) sim.state[k] = static_cast<float>(k);
  sim.derivative.fill(kSentinel);
  computeDerivatives(sim);
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(sim.derivative[k], static_cast<float>(k + 20)) << k;
  EXPECT_EQ(sim.derivative[21], 0.0f);
  EXPECT_EQ(sim.derivative[22], 0.0f);
  EXPECT_EQ(sim.derivative[31], 0.0f);
  EXPECT_EQ(sim.derivative[32], 0.0f);
  EXPECT_EQ(sim.derivative[23], kSentinel);
  EXPECT_EQ(sim.pairs.pairDx[2][1], kSentinel);
}

TEST(Derivatives, NinePlanetsLeaveTheTenthBodysAccelerationAlone) {
  Simulation sim = preparedRun(10);
  sim.bodyCount = 9;
  sim.state[30] = 11;
  sim.state[40] = 12;
  sim.derivative.fill(kSentinel);
  computeDerivatives(sim);
  EXPECT_EQ(sim.derivative[30], kSentinel);
  EXPECT_EQ(sim.derivative[40], kSentinel);
  EXPECT_EQ(sim.derivative[10], 11.0f);
  EXPECT_EQ(sim.derivative[20], 12.0f);
  for (int b = 1; b <= 9; ++b) {
    EXPECT_NE(sim.derivative[20 + b], kSentinel) << b;
    EXPECT_NE(sim.derivative[30 + b], kSentinel) << b;
  }
  // The pairs of body 10 are never written; Pluto's place was not copied.
  EXPECT_EQ(sim.pairs.pairFx[10][1], 0.0f);
  EXPECT_EQ(sim.pairs.pairForce[10][9], 0.0f);
}

// Small x separations: distance and force from the true difference, the
// angle and the x sign from the clamped one.
TEST(Derivatives, SmallXSeparationIsClampedAfterTheForce) {
  struct Case {
    const char* what;
    float dx, dy;
    float clampedDx;
  };
  const Case cases[] = {
      {"-500 m below", -500, -1e9f, -1000},
      {"3-4-5 triangle", 3, 4, 1000},
      {"just under the bound", -999.9375f, 2e6f, -1000},
      {"at the bound: not clamped", 1000, 5e8f, 1000},
      {"exactly 0: counts as positive", 0, 3e9f, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Simulation sim = sunAndPlanet(c.dx, c.dy);
    sim.bodies.massKg[2] = 1000;  // keeps the force in range at a few metres
    computeDerivativesExactReference(sim);
    const PairTables& p = sim.pairs;
    const long double dist =
        sqrtl(static_cast<long double>(c.dx) * c.dx + static_cast<long double>(c.dy) * c.dy);
    EXPECT_EQ(p.pairDist[2][1], static_cast<float>(dist));
    EXPECT_EQ(p.pairDx[2][1], c.clampedDx);
    EXPECT_EQ(p.pairDy[2][1], c.dy);
    const float angle =
        static_cast<float>(fabsl(atanl(static_cast<long double>(c.dy) / c.clampedDx)));
    EXPECT_EQ(p.pairAngle[2][1], angle);
    EXPECT_EQ(std::signbit(p.pairFx[2][1]), c.clampedDx < 0);
    EXPECT_EQ(std::signbit(p.pairFy[2][1]), c.dy < 0);
  }
}

TEST(Derivatives, MinusFiveHundredMetresGivesAlmostAVerticalPull) {
  Simulation sim = sunAndPlanet(-500, -1e9f);
  computeDerivativesExactReference(sim);
  const PairTables& p = sim.pairs;
  EXPECT_EQ(p.pairAngle[2][1], static_cast<float>(atanl(1e6L)));
  EXPECT_LT(p.pairAngle[2][1], static_cast<float>(M_PI / 2));
  // The angle is a single, 1.2e-7 apart near pi/2: its cosine is 1e-6 only
  // to within that.
  EXPECT_NEAR(p.pairFx[2][1] / p.pairForce[2][1], -1e-6, 0.1e-6);
  EXPECT_NEAR(p.pairFy[2][1] / p.pairForce[2][1], -1.0, 1e-6);
}

TEST(Derivatives, PullSignsFollowTheDifferences) {
  struct Case {
    float x, y;      // the planet, relative to the Sun
    int sunX, sunY;  // expected signs of the Sun's acceleration
  };
  const Case cases[] = {
      {-3e10f, -4e10f, -1, -1},
      {3e10f, -4e10f, 1, -1},
      {-3e10f, 4e10f, -1, 1},
      {3e10f, 4e10f, 1, 1},
  };
  auto sign = [](float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    Simulation sim = sunAndPlanet(c.x, c.y);
    computeDerivativesExactReference(sim);
    EXPECT_EQ(sign(sim.pairs.pairFx[2][1]), c.sunX);
    EXPECT_EQ(sign(sim.pairs.pairFy[2][1]), c.sunY);
    EXPECT_EQ(sign(sim.derivative[21]), c.sunX);
    EXPECT_EQ(sign(sim.derivative[31]), c.sunY);
    EXPECT_EQ(sign(sim.derivative[22]), -c.sunX);
    EXPECT_EQ(sign(sim.derivative[32]), -c.sunY);
    // 3-4-5: the components split the force 3 : 4.
    EXPECT_NEAR(std::fabs(sim.pairs.pairFx[2][1] / sim.pairs.pairForce[2][1]), 0.6, 1e-6);
  }
}

TEST(Derivatives, APlanetOnTheSunsYAxisIsPulledAlongY) {
  Simulation sim = sunAndPlanet(0, 147.1e9f);
  computeDerivativesExactReference(sim);
  const PairTables& p = sim.pairs;
  EXPECT_EQ(p.pairDx[2][1], 1000.0f);
  EXPECT_NEAR(p.pairFy[2][1] / p.pairForce[2][1], 1.0, 1e-12);
  EXPECT_GT(sim.derivative[31], 0.0f);
  EXPECT_LT(sim.derivative[32], 0.0f);
  // The x pull is no more than the single angle's resolution leaves.
  EXPECT_LT(std::fabs(sim.derivative[22] / sim.derivative[32]), 1e-7);
}

// A body's pull is summed term by term in one order: body 1 takes its pair
// with body 3, then the pair with body 2, then the pairs (4, 1) to (10, 1);
// body b takes the pairs (b, 1) to (b, b - 1) negated, then the pairs
// (b + 1, b) to (10, b).  The pairs of slots above the run are read as they
// stand; here they hold terms whose extended sum comes out differently in
// another order, while the light planets keep the computed terms small.
TEST(Derivatives, EveryBodySumsItsForceTermsInItsOrder) {
  auto inOrder = [](const PairTable<12>& f, int b) {
    if (b == 1) {
      Ext sum = Ext(f[3][1]) + f[2][1];
      for (int j = 4; j <= kMaxBodies; ++j) sum = sum + f[j][1];
      return sum;
    }
    Ext sum = -Ext(f[b][1]);
    for (int i = 2; i < b; ++i) sum = sum - f[b][i];
    for (int j = b + 1; j <= kMaxBodies; ++j) sum = sum + f[j][b];
    return sum;
  };
  // The same terms the other way round, to show that the order tells.
  auto reversed = [](const PairTable<12>& f, int b) {
    Ext sum = 0;
    for (int j = kMaxBodies; j > b; --j) sum = sum + f[j][b];
    for (int i = b - 1; i >= 1; --i) sum = sum - f[b][i];
    return sum;
  };
  constexpr float kOutside[] = {1e30f, 1, -1e30f, 3, 1e-3f};  // pairs (6, i) to (10, i)
  const MathPath before = mathPath();
  for (MathPath path : {MathPath::kExactReference, MathPath::kFast}) {
    SCOPED_TRACE(path == MathPath::kFast ? "fast" : "reference");
    setMathPath(path);
    Simulation sim = startedSimulation(5);
    for (int b = 2; b <= 5; ++b) sim.bodies.massKg[b] = 1;
    prepareRun(sim);
    for (int j = 6; j <= kMaxBodies; ++j)
      for (int i = 1; i <= 5; ++i)
        sim.pairs.pairFx[j][i] = sim.pairs.pairFy[j][i] = kOutside[j - 6];
    computeDerivatives(sim);
    for (int b = 1; b <= 5; ++b) {
      SCOPED_TRACE(b);
      const float mass = sim.bodies.massKg[b];
      const auto& fx = sim.pairs.pairFx;
      const auto& fy = sim.pairs.pairFy;
      ASSERT_NE(singleOf(inOrder(fx, b) / mass), singleOf(reversed(fx, b) / mass));
      EXPECT_EQ(sim.derivative[20 + b], singleOf(inOrder(fx, b) / mass));
      EXPECT_EQ(sim.derivative[30 + b], singleOf(inOrder(fy, b) / mass));
    }
  }
  setMathPath(before);
}

TEST(Derivatives, ArithmeticFaultsEndWithTheirCode) {
  struct Case {
    const char* what;
    float x, y, massKg;
    int code;
  };
  const Case cases[] = {
      {"same position", 0, 0, 3.3e23f, kFaultDivision},
      {"zero mass", 46e9f, 0, 0, kFaultDivision},
      {"force beyond the single range", 100, 0, 3.3e23f, kFaultOverflow},
  };
  int locations[3] = {};
  for (int n = 0; n < 3; ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.what);
    Simulation sim = sunAndPlanet(c.x, c.y);
    sim.bodies.massKg[2] = c.massKg;
    try {
      computeDerivatives(sim);
      ADD_FAILURE() << "no fault";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.code, c.code);
      EXPECT_GT(error.location, 0);
      locations[n] = error.location;
    }
    EXPECT_EQ(pendingFault, 0);
  }
  // Both pair-force faults are found at the force's store, the zero mass at
  // the acceleration's.
  EXPECT_EQ(locations[0], locations[2]);
  EXPECT_NE(locations[0], locations[1]);
}

TEST(Derivatives, BodyCountsTheTablesCannotHoldAreRefused) {
  for (int count : {0, -1, 11, 12, 32767}) {
    SCOPED_TRACE(count);
    Simulation sim = preparedRun(10);
    sim.bodyCount = static_cast<std::int16_t>(count);
    sim.derivative.fill(kSentinel);
    const BodyTable before = sim.bodies;
    EXPECT_THROW(computeDerivatives(sim), std::invalid_argument);
    EXPECT_EQ(sim.derivative[1], kSentinel);
    EXPECT_EQ(sim.bodies.x, before.x);
  }
}

}  // namespace
}  // namespace orbits
