// links: orbits_dialogue
// The placement editor: a planet flown round the fixed Sun to a chosen
// angle, its path on the graphics screen, and the questions around it.
#include "dialogue/placement_editor.h"

#include <gtest/gtest.h>

#include "dialogue/dialogue.h"
#include "dialogue_fixture.h"

namespace orbits {
namespace {

using testing::DialogueProgram;
using testing::runUntilKeysEnd;

constexpr int kEarth = 4;
const std::string kQuestion = "БУДЕТЕ МЕНЯТЬ РАСПОЛОЖЕНИЕ ПЛАНЕТ ПО УГЛУ ПОВОРОТА ВОКРУГСОЛНЦА ?";

// Passes of a move: one key poll each; the last one finds the target passed.
long stepsMade(const DialogueProgram& p) { return p.keys.polls() - 1; }

void placementEditor(Program& program) { runPlacementEditor(program); }

TEST(PlacementEditor, EarthFromItsCataloguePlace) {
  struct Case {
    const char* target;
    long steps;
    float angleLow, angleHigh;  // where the Earth stops, in degrees
  };
  const Case cases[] = {
      {"0", 1, 2.03f, 2.05f},  // a target of 0 still makes one step
      {"90", 45, 90.55f, 90.65f},
      {"180", 92, 180.0f, 182.1f},
      {"-10", 0, 0.0f, 0.0f},  // no step at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    DialogueProgram p(3);
    p.keys.type(std::string("1\n4\n") + c.target + "\n");
    runUntilKeysEnd(p, placementEditor);
    EXPECT_EQ(stepsMade(p), c.steps);
    EXPECT_GE(p.sim.currentAngleDeg, c.angleLow);
    EXPECT_LE(p.sim.currentAngleDeg, c.angleHigh);
    // The body table holds the preview state the move ended with.
    const BodyTable& b = p.sim.bodies;
    EXPECT_EQ(b.x[kEarth], p.sim.state[1]);
    EXPECT_EQ(b.y[kEarth], p.sim.state[2]);
    EXPECT_EQ(b.vx[kEarth], p.sim.state[3]);
    EXPECT_EQ(b.vy[kEarth], p.sim.state[4]);
    if (c.steps == 0) {
      EXPECT_EQ(b.x[kEarth], 147.1e9f);
      EXPECT_EQ(b.vy[kEarth], 30280.0f);
    }
    // The question comes back on the graphics screen, from the top line.
    EXPECT_EQ(p.machine.screen.mode, kGraphicsMode);
    ASSERT_FALSE(p.rows().empty());
    EXPECT_EQ(p.rows()[0], " " + kQuestion);
  }
}

TEST(PlacementEditor, SecondMoveToASmallerAngleMakesOneStep) {
  DialogueProgram p(3);
  p.keys.type("1\n4\n90\n1\n4\n10\n");
  runUntilKeysEnd(p, placementEditor);
  EXPECT_EQ(p.keys.polls(), 46 + 2);  // 45 steps, then one
  EXPECT_GT(p.sim.currentAngleDeg, 90.55f + 1.9f);
  EXPECT_LT(p.sim.currentAngleDeg, 90.65f + 2.1f);
}

TEST(PlacementEditor, PreviewWindowFromTheHighestNumberedBody) {
  struct Case {
    int planets;
    const char* keys;
    float halfWidth, halfHeight;
  };
  const Case cases[] = {
      {3, "1\n4\n-1\n", 176.52f, 147.1f},
      // Pluto's 4402.5, not Neptune's 4455.
      {9, "1\n4\n-1\n", 5283.0f, 4402.5f},
      // The Earth just past 180 degrees, near its farthest point (about
      // 152.04 from this start): the window from its negative x.
      {3, "1\n4\n180\n1\n2\n-1\n", -182.44f, -152.04f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DialogueProgram p(c.planets);
    p.keys.type(c.keys);
    runUntilKeysEnd(p, placementEditor);
    EXPECT_NEAR(p.sim.windowHalfWidth, c.halfWidth, 0.01f);
    EXPECT_NEAR(p.sim.windowHalfHeight, c.halfHeight, 0.01f);
    const WorldWindow& w = p.program.canvas.window();
    // The canvas orders the corners.
    EXPECT_EQ(w.xMin, -std::fabs(p.sim.windowHalfWidth));
    EXPECT_EQ(w.xMax, std::fabs(p.sim.windowHalfWidth));
    EXPECT_EQ(w.yMax, std::fabs(p.sim.windowHalfHeight));
  }
}

// The screen of a move: cleared, the axes in colour 1, the bodies of the
// run in colour 15; a body above bodyCount moves but is not drawn.
TEST(PlacementEditor, DrawsTheBodiesOfTheRunOnly) {
  DialogueProgram p(8);  // bodies 1..9: the window from Neptune's 4455
  p.keys.type("1\n10\n20\n");
  runUntilKeysEnd(p, placementEditor);
  const BodyTable& b = p.sim.bodies;
  EXPECT_GT(stepsMade(p), 0);
  EXPECT_GT(b.y[10], 0.0f);       // Pluto has moved
  EXPECT_EQ(b.shownX[10], 0.0f);  // but was never plotted
  const ScreenModel& screen = p.machine.screen;
  const WorldWindow& w = p.program.canvas.window();
  auto pixelAt = [&](float x, float y) {
    const int px = static_cast<int>(integerOf(nearbyintExt((Ext(x) - w.xMin) * w.scaleX)));
    const int py = static_cast<int>(
        integerOf(nearbyintExt(Ext(kCanvasHeight - 1) - (Ext(y) - w.yMin) * w.scaleY)));
    return screen.pixel(px, py);
  };
  EXPECT_EQ(pixelAt(b.x[9] / 1e9f, 0), 15);               // Neptune
  EXPECT_EQ(pixelAt(b.x[10] / 1e9f, b.y[10] / 1e9f), 0);  // Pluto's end
  EXPECT_EQ(pixelAt(4000, 0), 1);                         // the x axis
  EXPECT_EQ(pixelAt(0, -4000), 1);                        // the y axis
  EXPECT_EQ(b.shownX[9], b.x[9] / 1e9f);
}

TEST(PlacementEditor, SpaceBarDuringAMoveEndsTheProgram) {
  DialogueProgram p(3);
  p.keys.type("1\n4\n360\n");
  p.keys.atPoll(3, ",");  // other keys are ignored
  p.keys.atPoll(4, keys::scanKey(keys::kScanF1));
  p.keys.atPoll(300, " ");  // beyond one revolution
  try {
    runPlacementEditor(p.program);
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::kEndProgram);
  }
  EXPECT_EQ(p.keys.polls(), 300);
  // 299 steps of about 2 degrees: the target 360 was never passed.
  EXPECT_LE(p.sim.currentAngleDeg, 360.0f);
  EXPECT_EQ(p.machine.screen.mode, kGraphicsMode);
}

TEST(PlacementEditor, NumbersOutsideTheListAreAskedAgain) {
  DialogueProgram p(3);
  p.keys.type("1\n1\n0\n11\n1e6\n-40000\n3.5\n1e39\n0\n");
  runUntilKeysEnd(p, placementEditor);
  // 3.5 rounds to 4, ties to even: the Earth made its one step.
  EXPECT_GT(p.sim.bodies.y[kEarth], 0.0f);
  EXPECT_EQ(p.sim.bodies.y[3], 0.0f);
  EXPECT_EQ(p.sim.targetAngleDeg, 0.0f);
}

TEST(PlacementEditor, DecliningGoesToTheParameterEditorOnAClearedTextScreen) {
  DialogueProgram p(3);
  p.keys.type("1\n4\n0\n0.49\n");
  runUntilKeysEnd(p, placementEditor);
  EXPECT_EQ(p.machine.screen.mode, kTextMode);
  const std::vector<std::string> rows = p.rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], " БУДЕТЕ ИЗМЕНЯТЬ ДРУГИЕ ПАРАМЕТРЫ ПЛАНЕТ, (СОЛНЦА) ?");
  EXPECT_EQ(rows[2], "?");  // "? " without its trailing blank
}

// The preview's physics on its own.
TEST(PreviewDerivatives, TheSunPullsTowardsTheOrigin) {
  struct Case {
    float x, y;
    float angle;  // pairAngle(i, 1)
  };
  const Case cases[] = {
      {147.1e9f, 0, 0},
      {-147.1e9f, 0, 0},
      {0, 147.1e9f, 1.5707964f},  // on the y axis: a right angle, no fault
      {0, -147.1e9f, 1.5707964f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    DialogueProgram p(3);
    Simulation& sim = p.sim;
    sim.state[1] = c.x;
    sim.state[2] = c.y;
    sim.state[3] = -1;
    sim.state[4] = 2;
    computePreviewDerivatives(sim, kEarth);
    EXPECT_EQ(sim.pairs.pairAngle[kEarth][1], c.angle);
    EXPECT_EQ(sim.derivative[1], -1.0f);
    EXPECT_EQ(sim.derivative[2], 2.0f);
    EXPECT_EQ(sim.previewDist, 147.1e9f);
    // About 3.7e22 N for the Earth at its catalogue distance.
    EXPECT_NEAR(sim.previewForce, 3.66e22f, 0.01e22f);
    const float g = sim.previewForce / sim.bodies.massKg[kEarth];
    const float towardX = c.x > 0 ? -1.0f : c.x < 0 ? 1.0f : 0.0f;
    const float towardY = c.y > 0 ? -1.0f : c.y < 0 ? 1.0f : 0.0f;
    EXPECT_NEAR(sim.derivative[3], towardX * g, g * 1e-6f);
    EXPECT_NEAR(sim.derivative[4], towardY * g, g * 1e-6f);
  }
}

TEST(PreviewDerivatives, ABodyOnTheSunEndsWithDivisionByZero) {
  DialogueProgram p(3);
  p.sim.state[1] = 0;
  p.sim.state[2] = 0;
  try {
    computePreviewDerivatives(p.sim, kEarth);
    ADD_FAILURE() << "no fault";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, kFaultDivision);
  }
}

// A fault in a step of the preview ends the program at the first faulting
// store, with its code and its own place.
TEST(PreviewStep, AFaultIsFoundAtItsFirstStore) {
  struct Case {
    const char* what;
    float x, y, vx, massKg;
  };
  const Case cases[] = {
      // A body of 1 kg a fraction of a micrometre up the y axis: its pull
      // along y (entry 4), times two days, is beyond the single range.
      {"the increment of vy", 0, 1.4e-7f, 0, 1},
      {"the stage state of x", 3e38f, 0, 5.787e32f, 5.97e24f},
  };
  int locations[2] = {};
  for (int n = 0; n < 2; ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.what);
    DialogueProgram p(3);
    Simulation& sim = p.sim;
    sim.bodies.massKg[kEarth] = c.massKg;
    sim.state[1] = c.x;
    sim.state[2] = c.y;
    sim.state[3] = c.vx;
    sim.state[4] = 0;
    try {
      stepPreview(sim, kEarth);
      ADD_FAILURE() << "no fault";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.code, kFaultOverflow);
      locations[n] = error.location;
    }
    EXPECT_EQ(pendingFault, 0);
  }
  EXPECT_NE(locations[0], locations[1]);
}

TEST(PreviewAngle, QuadrantsAndTheYAxis) {
  struct Case {
    float x, y;
    float thetaBefore;
    float degrees;  // 3.14159 for pi makes 45 degrees 45.000038
  };
  const Case cases[] = {
      {1, 1, 0, 45.000038f},
      {-1, 1, 0, 134.999962f},
      {-1, -1, 0, 225.000038f},
      {1, -1, 0, 314.999962f},
      // On the y axis the angle before stands: 0.5 rad.
      {0, 5, 0.5f, 28.647914f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    DialogueProgram p(3);
    p.sim.state[1] = c.x;
    p.sim.state[2] = c.y;
    p.sim.previewTheta = c.thetaBefore;
    updatePreviewAngle(p.sim);
    EXPECT_NEAR(p.sim.currentAngleDeg, c.degrees, 2e-5f);
  }
}

}  // namespace
}  // namespace orbits
