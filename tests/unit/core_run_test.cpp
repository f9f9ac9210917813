// links: orbits_core
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/derivatives.h"
#include "core/math_path.h"
#include "core_fixture.h"
#include "machine/numeric.h"

namespace orbits {
namespace {

using testing::kTwoDays;
using testing::startedSimulation;
using testing::StopRun;

// Runs the program's run loop until `steps` steps are made.
void runSteps(Simulation& sim, long steps) {
  auto keys = sim.handOffs.handleRunKeys;
  sim.handOffs.handleRunKeys = [&sim, keys, steps] {
    if (keys) keys();
    if (sim.runStep >= steps) throw StopRun{};
  };
  EXPECT_THROW(runSimulation(sim), StopRun);
}

// The expected singles are worked out apart from the program, each stored
// expression evaluated exactly and then rounded to a single, by
// core_run_expected.py beside this file.
TEST(Run, SunAndMercuryAfterOneAndTwoSteps) {
  struct Shown {
    float x, y, vx, vy, sunX;
  };
  // Mercury in 10^9 m and km/s, the Sun's x in m.
  const Shown expected[] = {
      {45.06904220581055f, 10.121105194091797f, -10.716517448425293f, 57.78144073486328f,
       155.0828857421875f},
      {42.335819244384766f, 19.839176177978516f, -20.75365447998047f, 54.34828567504883f,
       610.3934936523438f},
  };
  for (const MathPath path : {MathPath::kExactReference, MathPath::kFast}) {
    SCOPED_TRACE(path == MathPath::kFast ? "fast" : "exact reference");
    setMathPath(path);
    Simulation sim = startedSimulation(2);
    std::vector<Shown> shown;
    sim.handOffs.reportTable = [&] {
      const BodyTable& b = sim.bodies;
      shown.push_back({b.shownX[2], b.shownY[2], b.shownVx[2], b.shownVy[2], sim.state[1]});
    };
    runSteps(sim, 2);
    ASSERT_EQ(shown.size(), 2u);
    for (int n = 0; n < 2; ++n) {
      SCOPED_TRACE(n + 1);
      EXPECT_EQ(shown[n].x, expected[n].x);
      EXPECT_EQ(shown[n].y, expected[n].y);
      EXPECT_EQ(shown[n].vx, expected[n].vx);
      EXPECT_EQ(shown[n].vy, expected[n].vy);
      EXPECT_EQ(shown[n].sunX, expected[n].sunX);
    }
    // The shown values are the state in display units.
    EXPECT_EQ(sim.bodies.shownX[2],
              static_cast<float>(static_cast<long double>(sim.state[2]) / 1e9L));
  }
}

// The window's half sizes from the farthest coordinate, in 10^9 m: 1.2 times
// it rounded to a single, the other side 5/6 or 6/5 of that, rounded again
// (core_run_expected.py).
TEST(Run, TheWindowLeavesAFifthBeyondTheFarthestBody) {
  struct Case {
    const char* what;
    int bodyCount;
    float earthX, earthY;
    float halfWidth, halfHeight;
  };
  const Case cases[] = {
      // 1.2 x 147.099992064 = 176.51999047...
      {"three planets", 4, 147.1e9f, 0, 176.51998901367188f, 147.09999084472656f},
      // 1.2 x 4454.999916544 = 5345.9998998...
      {"nine planets: Neptune, not Pluto", 10, 147.1e9f, 0, 5346, 4455},
      {"the Earth on the y axis", 4, 0, 147.1e9f, 211.82398986816406f, 176.51998901367188f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Simulation sim = startedSimulation(c.bodyCount);
    sim.bodies.x[4] = c.earthX;
    sim.bodies.y[4] = c.earthY;
    prepareRun(sim);
    EXPECT_EQ(sim.windowHalfWidth, c.halfWidth);
    EXPECT_EQ(sim.windowHalfHeight, c.halfHeight);
  }
  Simulation sim = startedSimulation(4);
  prepareRun(sim);
  EXPECT_EQ(sim.maxAbsX, sim.bodies.x[4]);
  EXPECT_EQ(sim.maxAbsY, 0.0f);
}

TEST(Run, HandOffsComeInTheirOrder) {
  struct Case {
    float outputMode;
    std::string expected;
  };
  const Case cases[] = {
      {0, "summary report keys report keys "},
      {0.5f, "summary setup report keys report keys "},
      {1, "summary setup plot keys plot keys "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outputMode);
    Simulation sim = startedSimulation(3);
    sim.outputMode = c.outputMode;
    std::string calls;
    RunHandOffs& h = sim.handOffs;
    h.printRunSummary = [&] {
      calls += "summary ";
      EXPECT_EQ(sim.state[3], sim.bodies.x[3]);
      EXPECT_EQ(sim.state[33], sim.bodies.vy[3]);
      EXPECT_EQ(sim.windowHalfWidth, 0.0f);
    };
    h.setUpPlotScreen = [&] {
      calls += "setup ";
      EXPECT_EQ(sim.windowHalfWidth, 128.8800048828125f);  // 1.2 x Venus's 107.400003584
      EXPECT_EQ(sim.stepsSinceReport, 1);
    };
    h.reportTable = [&] { calls += "report "; };
    h.plotStep = [&] { calls += "plot "; };
    long stepsSeen = 0;
    h.handleRunKeys = [&] {
      calls += "keys ";
      EXPECT_EQ(sim.runStep, ++stepsSeen);
    };
    runSteps(sim, 2);
    EXPECT_EQ(calls, c.expected);
  }
}

// The clock is a single accumulated by addition: exact for 24 856 steps,
// then rounded.
TEST(Run, ClockDaysAndReportCounter) {
  Simulation sim = startedSimulation(1);
  bool allExact = true;
  sim.handOffs.reportTable = [&] {
    const std::int64_t n = sim.runStep + 1;  // the step just made (n * 172800 needs 64 bits)
    if (n <= 24856)
      allExact = allExact && sim.stageTime == static_cast<float>(n * 172800) &&
                 sim.elapsedDays == static_cast<float>(2 * n) &&
                 sim.stepsSinceReport == static_cast<std::int16_t>(n);
    if (n == 1) {
      EXPECT_EQ(sim.elapsedDays, 2.0f);
    }
    if (n == 100) {
      EXPECT_EQ(sim.elapsedDays, 200.0f);
    }
  };
  sim.handOffs.handleRunKeys = [&] {
    if (sim.runStep == 24856) {
      EXPECT_EQ(sim.simTime, 4295116800.0f);
    }
    if (sim.runStep == 24857) {
      EXPECT_EQ(sim.simTime, 4295289856.0f);  // not ...600
    }
  };
  runSteps(sim, 24857);
  EXPECT_TRUE(allExact);
  EXPECT_EQ(sim.stepsSinceReport, static_cast<std::int16_t>(24858));
}

TEST(Run, TheReportCounterWrapsRoundInPlotMode) {
  Simulation sim = startedSimulation(2);
  sim.outputMode = 1;
  runSteps(sim, 32767);
  EXPECT_EQ(sim.stepsSinceReport, -32768);
}

TEST(Run, SlotsAboveTheBodyCountKeepTheirValues) {
  Simulation sim = startedSimulation(2);
  // What a placement move may leave behind in the borrowed entries.
  sim.state[3] = 5e10f;
  sim.state[4] = -7;
  sim.state[13] = 3;
  const StateVector before = sim.state;
  runSteps(sim, 10);
  for (int slot = 3; slot <= kMaxBodies; ++slot)
    for (int block = 0; block < 4; ++block) {
      const int k = block * kMaxBodies + slot;
      EXPECT_EQ(sim.state[k], before[k]) << k;
    }
  EXPECT_EQ(sim.bodies.x[3], 107.4e9f);
}

TEST(Run, BodyCountsTheTablesCannotHoldAreRefusedBeforeTheRun) {
  for (int count : {0, 11, 100}) {
    Simulation sim = startedSimulation(2);
    sim.bodyCount = static_cast<std::int16_t>(count);
    bool summary = false;
    sim.handOffs.printRunSummary = [&] { summary = true; };
    EXPECT_THROW(runSimulation(sim), std::invalid_argument) << count;
    EXPECT_FALSE(summary);
  }
}

TEST(Run, AFaultEndsTheRunWithItsCode) {
  Simulation sim = startedSimulation(2);
  sim.bodies.x[2] = 0;  // Mercury on the Sun
  try {
    runSimulation(sim);
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, kFaultDivision);
    EXPECT_EQ(sim.runStep, 0);
    return;
  }
}

// A fault in a vector pass of the step ends the run at the first faulting
// store in the order of the pass, with its code and its own place.
TEST(Run, AFaultInAStepIsFoundAtItsFirstStore) {
  struct Case {
    const char* what;
    float sunX, sunVx, mercuryVx;
  };
  // The Sun alone: derivative 1 and 2 are the velocities 21 and 22, the
  // first increments these times two days.
  const Case cases[] = {
      {"the increment overflows", 0, 3e38f, 0},
      {"the stage state overflows", 3e38f, 5.787e32f, 0},
      {"the stage state of entry 1 before the increment of entry 2", 3e38f, 5.787e32f, 3e38f},
  };
  int locations[3] = {};
  for (int n = 0; n < 3; ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.what);
    Simulation sim = startedSimulation(1);
    prepareRun(sim);
    sim.state[1] = c.sunX;
    sim.state[21] = c.sunVx;
    sim.state[22] = c.mercuryVx;
    try {
      stepRungeKutta(sim);
      ADD_FAILURE() << "no fault";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.code, kFaultOverflow);
      locations[n] = error.location;
    }
    EXPECT_EQ(sim.stageTime, 0.0f);  // still the first stage
    EXPECT_EQ(pendingFault, 0);
  }
  EXPECT_NE(locations[0], locations[1]);
  EXPECT_EQ(locations[2], locations[1]);
}

// With all nine planets, Mercury and Mars share an x coordinate exactly in
// the second stage of step 128 377; the run goes on past it.
TEST(Run, NinePlanetsRunPastTheSharedXOfStep128377) {
  Simulation sim = startedSimulation(10);
  bool shared = false;
  sim.handOffs.handleRunKeys = [&] {
    if (sim.runStep != 128377) return;
    Simulation stage2 = sim;
    for (int k = 1; k <= kStateLength; ++k)
      stage2.state[k] = toSingle(Ext(sim.k1[k]) / 2 + sim.savedState[k]);
    computeDerivativesExactReference(stage2);  // pairDx is its working space
    shared = stage2.bodies.x[2] == stage2.bodies.x[5];
    EXPECT_EQ(stage2.pairs.pairDx[5][2], 1000.0f);
  };
  runSteps(sim, 128400);
  EXPECT_TRUE(shared);
  for (int k = 1; k <= kStateLength; ++k) EXPECT_TRUE(std::isfinite(sim.state[k])) << k;
}

}  // namespace
}  // namespace orbits
