// links: orbits_app
// The run summary, the table report, the orbit plot, the zoom and the run keys,
// driven through the real run loop.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/run_hand_offs.h"
#include "core/catalogue.h"
#include "core/runge_kutta.h"
#include "dialogue_fixture.h"
#include "machine/cp866.h"
#include "presentation/presentation.h"

namespace orbits {
namespace {

using testing::DialogueProgram;

struct RunStopped {};

// Runs the catalogue with `planets` planets for `steps` steps, with the run
// keys polled after every step (through `poll` when given) and the keys
// placed at chosen polls.
struct RunFixture : DialogueProgram {
  RunFixture(int planets, float outputMode) : DialogueProgram(planets) {
    sim.outputMode = outputMode;
    connectRunHandOffs(program);
  }
  void run(long steps, std::function<void()> poll = {}) {
    RunHandOffs& h = sim.handOffs;
    h.handleRunKeys = [this, steps, poll] {
      if (poll) poll();
      else handleRunKeys(program);
      if (sim.runStep >= steps) throw RunStopped{};
    };
    try {
      runSimulation(sim);
    } catch (const RunStopped&) {
    }
  }
  int countPixels(int colour) const {
    int n = 0;
    for (std::uint8_t p : machine.screen.pixels) n += p == colour;
    return n;
  }
};

TEST(TableReport, TheFirstReportComesAfterStepOneHundred) {
  RunFixture f(9, 0);
  f.run(100);
  // The summary: the Sun on one row, each planet's mass on a row of its own.
  const std::size_t summaryLines = 19;
  ASSERT_EQ(f.log.lines.size(), summaryLines + 13) << "nothing else before step 100";
  const std::vector<std::string> report(f.log.lines.begin() + static_cast<long>(summaryLines),
                                        f.log.lines.end());
  // With nine planets a report takes 13 lines: the empty line, the time
  // line, the heading and ten body rows.
  ASSERT_EQ(report.size(), 13u);
  EXPECT_EQ(report[0], "");
  EXPECT_EQ(report[1], "      ВРЕМЯ = 17280000 СЕКУНД                         ИДЕТ 200 ДЕНЬ");
  EXPECT_EQ(report[2], " ПЛАНЕТА      КООРДИНАТА X  КООРДИНАТА Y   СКОРОСТЬ X    СКОРОСТЬ Y");
  const char* names[] = {"СОЛНЦЕ  ", "МЕРКУРИЙ", "ВЕНЕРА  ", "ЗЕМЛЯ   ", "МАРС    ",
                         "ЮПИТЕР  ", "САТУРН  ", "УРАН    ", "НЕПТУН  ", "ПЛУТОН  "};
  for (int i = 0; i < 10; ++i) {
    const std::string row = utf8ToCp866(report[3 + i]);
    EXPECT_EQ(row.substr(0, 8), utf8ToCp866(names[i]));
    EXPECT_EQ(row.size(), 64u) << report[3 + i];  // 8 + 15 + 15 + 13 + 13
  }
  EXPECT_EQ(f.sim.stepsSinceReport, 1) << "reset to 0 by the report, then counted by the run";
}

TEST(TableReport, TheSunAloneGivesOneRow) {
  RunFixture f(0, 0);
  f.run(100);
  std::vector<std::string>& lines = f.log.lines;
  ASSERT_GE(lines.size(), 4u);
  const std::vector<std::string> last(lines.end() - 4, lines.end());
  EXPECT_EQ(last[0], "");
  EXPECT_EQ(last[1].rfind("      ВРЕМЯ = 17280000 СЕКУНД", 0), 0u);
  EXPECT_EQ(last[2], " ПЛАНЕТА      КООРДИНАТА X  КООРДИНАТА Y   СКОРОСТЬ X    СКОРОСТЬ Y");
  EXPECT_EQ(last[3], "СОЛНЦЕ            0.000          0.000        0.000        0.000");
}

TEST(RunSummary, TheSunsRowAndMercurysWrappedMass) {
  RunFixture f(1, 0);
  f.run(1);
  ASSERT_GE(f.log.lines.size(), 3u);
  // The body number in three columns, then the free-format 0 of its x.
  EXPECT_EQ(f.log.lines[0].rfind("  1 0 ", 0), 0u) << f.log.lines[0];
  EXPECT_NE(f.log.lines[0].find(" 1.989000920756624E+030"), std::string::npos) << f.log.lines[0];
  // Mercury's vy ends at column 63; its mass does not fit and starts a row.
  EXPECT_EQ(f.log.lines[1], "  2 46000001024              0             0             58970");
  EXPECT_EQ(f.log.lines[2], " 3.313350127324181E+023");
}

TEST(OrbitPlot, ColoursDayCounterAndAxes) {
  RunFixture f(9, 1);
  f.run(1);
  const ScreenModel& s = f.machine.screen;
  EXPECT_EQ(s.mode, kGraphicsMode);
  // After the first step the counter reads five spaces, 2, a space and ДЕНЬ.
  EXPECT_EQ(cp866ToUtf8(s.rowText(0)), "     2 ДЕНЬ");
  // Neptune starts at the window's 4455 / 5346 of the half width: the
  // planets lie on the x axis; the axis itself is colour 1 on row 239 or 240.
  const WorldWindow& w = f.program.canvas.window();
  EXPECT_FLOAT_EQ(w.xMax, 5346.0f);
  EXPECT_FLOAT_EQ(w.yMax, 4455.0f);
  for (int colour : {13, 12, 10, 9, 7, 5, 4, 2, 15}) EXPECT_GT(f.countPixels(colour), 0) << colour;
}

TEST(OrbitPlot, BodyColoursFromTheDoubleOneSixPointSix) {
  // 15 - 1.6 i with the double 1.6, in extended, rounded to the nearest.
  RunFixture f(9, 1);
  f.run(1);
  const std::vector<int> expected{13, 12, 10, 9, 7, 5, 4, 2, 1, -1};
  for (int i = 1; i <= 10; ++i)
    EXPECT_EQ(toInt16(Ext(15) - Ext(1.6) * Ext(i)), expected[i - 1]) << "body " << i;
}

TEST(Zoom, CommaShrinksTheWindowAndRedraws) {
  RunFixture f(9, 1);
  f.keys.atPoll(3, ",");
  f.run(3);
  EXPECT_EQ(f.sim.windowHalfWidth, 4276.7998f);
  EXPECT_EQ(f.sim.windowHalfHeight, 3564.0f);
  // The picture started afresh: one step's points only, on the new window.
  EXPECT_EQ(f.program.canvas.window().xMax, 4276.7998f);
}

TEST(Zoom, CommaThenFullStopLeavesPointNinetySix) {
  RunFixture before(3, 1);
  before.run(1);
  const float w0 = before.sim.windowHalfWidth;
  EXPECT_NEAR(w0, 176.52f, 0.01f);
  RunFixture f(3, 1);
  f.keys.atPoll(1, ",");
  f.keys.atPoll(2, ".");
  f.run(2);
  // Successive zooms multiply: not the former size.
  EXPECT_NE(f.sim.windowHalfWidth, w0);
  EXPECT_NEAR(f.sim.windowHalfWidth, w0 * 0.96f, 1e-3f);
}

TEST(Zoom, InTableModeBringsUpTheGraphicsScreenUnderTheReports) {
  RunFixture f(9, 0);
  f.keys.atPoll(150, ",");
  f.run(200);
  const ScreenModel& s = f.machine.screen;
  EXPECT_EQ(s.mode, kGraphicsMode);
  EXPECT_GT(f.countPixels(1), 0) << "the axes are drawn";
  // The report of step 200 stands from the top-left corner.
  EXPECT_EQ(cp866ToUtf8(s.rowText(0)), "");
  EXPECT_EQ(cp866ToUtf8(s.rowText(1)).rfind("      ВРЕМЯ = 34560000 СЕКУНД", 0), 0u);
}

// How far the catalogue's first window (half sizes 5346 and 4455) zooms by
// the factor before a half size or a scale 639 / (2 w), 479 / (2 h) no
// longer converts to a finite single: the zooms that fit and the window
// after them.
struct ZoomLimit {
  long zooms;
  float width, height;
};

ZoomLimit zoomLimit(double factor) {
  ZoomLimit limit{0, 5346, 4455};
  for (;; ++limit.zooms) {
    const float w = static_cast<float>(static_cast<long double>(factor) * limit.width);
    const float h = static_cast<float>(static_cast<long double>(limit.height) * factor);
    if (std::isinf(w) || std::isinf(h) || std::isinf(static_cast<float>(639.0L / (2.0L * w))) ||
        std::isinf(static_cast<float>(479.0L / (2.0L * h))))
      return limit;
    limit.width = w;
    limit.height = h;
  }
}

// A zoom key on every step: the last zoom that fits is taken and redraws,
// the next ones change neither the window nor the picture, and the run goes
// on, in plot mode as in table mode.
TEST(Zoom, AZoomBeyondTheSingleRangeIsIgnored) {
  struct Case {
    const char* what;
    float outputMode;
    const char* key;
    double factor;
  };
  const Case cases[] = {
      {"plot, zoom in", 1, ",", 0.8},
      {"plot, zoom out", 1, ".", 1.2},
      {"table, zoom in", 0, ",", 0.8},
      {"table, zoom out", 0, ".", 1.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ZoomLimit limit = zoomLimit(c.factor);
    ASSERT_GT(limit.zooms, 300);  // the window starts far from the limits
    RunFixture f(9, c.outputMode);
    const long last = limit.zooms, end = last + 3;
    for (long poll = 1; poll <= end; ++poll) f.keys.atPoll(poll, c.key);
    std::vector<long> redrawn;
    f.run(end, [&] {
      const std::uint64_t generation = f.machine.screen.generation;
      handleRunKeys(f.program);
      if (f.machine.screen.generation != generation) redrawn.push_back(f.sim.runStep);
      if (f.sim.runStep == last) {
        EXPECT_EQ(f.sim.windowHalfWidth, limit.width);
        EXPECT_EQ(f.sim.windowHalfHeight, limit.height);
      }
    });
    EXPECT_EQ(f.sim.runStep, end) << "the run went on";
    ASSERT_EQ(redrawn.size(), static_cast<std::size_t>(last));
    EXPECT_EQ(redrawn.back(), last);
    EXPECT_EQ(f.sim.windowHalfWidth, limit.width);
    EXPECT_EQ(f.sim.windowHalfHeight, limit.height);
    const WorldWindow& w = f.program.canvas.window();
    EXPECT_EQ(w.xMax, limit.width);
    EXPECT_EQ(w.yMax, limit.height);
    EXPECT_TRUE(std::isfinite(w.scaleX) && std::isfinite(w.scaleY));
  }
}

// Counts the tones the player starts.
class CountingSpeaker : public SpeakerPort {
 public:
  void startTone(double, double) override {
    std::lock_guard lock(mutex_);
    ++starts_;
    started_.notify_all();
  }
  void silence() override {}
  // Whether `count` tones have started within a generous deadline.
  bool started(int count) {
    std::unique_lock lock(mutex_);
    return started_.wait_for(lock, std::chrono::seconds(20), [&] { return starts_ >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable started_;
  int starts_ = 0;
};

TEST(Zoom, AZoomThatIsIgnoredStillBeeps) {
  for (const double factor : {0.8, 1.2}) {
    SCOPED_TRACE(factor);
    const ZoomLimit limit = zoomLimit(factor);
    CountingSpeaker speaker;
    Machine machine;
    machine.speaker = &speaker;
    Program program(machine);
    program.sim.windowHalfWidth = limit.width;
    program.sim.windowHalfHeight = limit.height;
    setUpPlotScreen(program);
    const std::uint64_t generation = machine.screen.generation;
    const WorldWindow before = program.canvas.window();
    zoomPlot(program, factor);
    EXPECT_TRUE(speaker.started(1)) << "no beep";
    EXPECT_EQ(machine.screen.generation, generation) << "the picture was drawn again";
    EXPECT_EQ(program.sim.windowHalfWidth, limit.width);
    EXPECT_EQ(program.sim.windowHalfHeight, limit.height);
    EXPECT_EQ(program.canvas.window().scaleX, before.scaleX);
    EXPECT_EQ(program.canvas.window().scaleY, before.scaleY);
  }
}

TEST(RunKeys, OtherKeysAreIgnoredAndTheSpaceBarEnds) {
  RunFixture f(2, 1);
  f.keys.atPoll(1, "x");
  f.keys.atPoll(2, keys::scanKey(keys::kScanF1));
  f.keys.atPoll(3, " ");
  try {
    f.run(10);
    ADD_FAILURE() << "the space bar did not end the program";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::kEndProgram);
  }
  EXPECT_EQ(f.sim.runStep, 3);
  EXPECT_FLOAT_EQ(f.sim.elapsedDays, 6.0f);
}

}  // namespace
}  // namespace orbits
