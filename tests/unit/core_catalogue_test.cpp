// links: orbits_core
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

TEST(Catalogue, ConstantsAreTheRoundedProducts) {
  Simulation sim;
  startUp(sim);
  // 10^24 x 5.97 and 10^-12 x 66.7, each rounded once to single.
  EXPECT_EQ(sim.earthMassKg, 0x1.3c0c96p+82f);  // 5.9699999e24
  EXPECT_EQ(sim.earthMassKg, 5.97e24f);
  EXPECT_EQ(sim.gravConst, 6.67e-11f);
  EXPECT_EQ(sim.distanceUnit, 1e9f);
  EXPECT_EQ(sim.speedUnit, 1000.0f);
}

TEST(Catalogue, MassesInKilograms) {
  Simulation sim;
  startUp(sim);
  // The Sun: 5.9699999e24 x 333166 = 1.98900092e30 as a single.
  EXPECT_EQ(sim.bodies.massKg[1], 0x1.91acfp+100f);
  EXPECT_NEAR(sim.bodies.massKg[1], 1.989e30, 0.0005e30);
  EXPECT_EQ(sim.bodies.massKg[4], sim.earthMassKg);  // the Earth
}

TEST(Catalogue, BodiesStartOnThePositiveXAxisMovingAlongY) {
  struct Row {
    const char* name;
    float massEarth;
    float x;   // m
    float vy;  // m/s
  };
  const Row rows[] = {
      {"СОЛНЦЕ  ", 333166, 0, 0},
      {"МЕРКУРИЙ", 0.0555f, 46e9f, 58970},
      {"ВЕНЕРА  ", 0.816f, 107.4e9f, 35290},
      {"ЗЕМЛЯ   ", 1, 147.1e9f, 30280},
      {"МАРС    ", 0.1075f, 206.7e9f, 26488},
      {"ЮПИТЕР  ", 318.1f, 740.2e9f, 13707},
      {"САТУРН  ", 95.14f, 1352.7e9f, 10153},
      {"УРАН    ", 14.54f, 2740.8e9f, 7105},
      {"НЕПТУН  ", 17.085f, 4455e9f, 5479},
      {"ПЛУТОН  ", 0.0021f, 4402.5e9f, 6145},
  };
  Simulation sim;
  startUp(sim);
  const BodyTable& b = sim.bodies;
  for (int i = 1; i <= kMaxBodies; ++i) {
    const Row& row = rows[i - 1];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(b.bodyName[i].size(), 8u);
    EXPECT_EQ(cp866ToUtf8(b.bodyName[i]), row.name);
    EXPECT_EQ(b.massEarth[i], row.massEarth);
    EXPECT_EQ(b.x[i], row.x);
    EXPECT_EQ(b.vy[i], row.vy);
    EXPECT_EQ(b.y[i], 0.0f);
    EXPECT_EQ(b.vx[i], 0.0f);
  }
  // Slots 0 and 11 stay empty.
  EXPECT_TRUE(b.bodyName[0].empty());
  EXPECT_TRUE(b.bodyName[11].empty());
  EXPECT_EQ(b.massKg[11], 0.0f);
}

TEST(Catalogue, StartUpClearsThePairForcesAndTheScaleTrackers) {
  Simulation sim;
  for (auto& row : sim.pairs.pairFx) row.fill(7);
  for (auto& row : sim.pairs.pairFy) row.fill(7);
  sim.maxAbsX = sim.maxAbsY = 7;
  sim.bodies.y.fill(7);
  sim.bodies.vx.fill(7);
  startUp(sim);
  for (int i = 1; i <= kMaxBodies - 1; ++i)
    for (int j = i + 1; j <= kMaxBodies; ++j) {
      EXPECT_EQ(sim.pairs.pairFx[j][i], 0.0f) << j << "," << i;
      EXPECT_EQ(sim.pairs.pairFy[j][i], 0.0f) << j << "," << i;
    }
  EXPECT_EQ(sim.maxAbsX, 0.0f);
  EXPECT_EQ(sim.maxAbsY, 0.0f);
  for (int i = 1; i <= kMaxBodies; ++i) {
    EXPECT_EQ(sim.bodies.y[i], 0.0f);
    EXPECT_EQ(sim.bodies.vx[i], 0.0f);
  }
}

}  // namespace
}  // namespace orbits
