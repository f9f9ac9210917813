// links: orbits_run
#include "frontends/run/pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "key_poll.h"

namespace orbits {
namespace {

using namespace std::chrono_literals;

// At the slowest pace, and at any slower one asked for, the poll after the
// first is held (for about 146 years): the time of the next poll must not
// overflow into the past, which would let the run go unpaced.
TEST(Pacer, TheSlowestPacesStillHoldTheNextPoll) {
  for (const double pace : {kLowestPace, 1e-10, 1e-300}) {
    Pacer pacer(kUnlimitedPace);
    pacer.setPace(pace);
    EXPECT_EQ(pacer.pace(), std::max(pace, kLowestPace));
    KeyPoll first(pacer);
    ASSERT_TRUE(first.returnsWithin(5s)) << "pace " << pace << ": the first poll was held";
    KeyPoll second(pacer);
    EXPECT_FALSE(second.returnsWithin(100ms))
        << "pace " << pace << ": the second poll was not held";
  }
}

// Once the run starts, its first poll is held too, however long the
// dialogue before it took: the pace holds from the first step.
TEST(Pacer, TheRunsFirstPollIsHeld) {
  for (const double pace : {kLowestPace, 1.0 / 64}) {
    Pacer pacer(pace);
    KeyPoll dialogue(pacer);  // the pace was set long before the run
    ASSERT_TRUE(dialogue.returnsWithin(5s));
    pacer.startingRun();
    KeyPoll first(pacer);
    EXPECT_FALSE(first.returnsWithin(100ms)) << "pace " << pace << ": the run's first poll went on";
    pacer.release();
    EXPECT_TRUE(first.returnsWithin(5s));
  }
  Pacer unlimited(kUnlimitedPace);
  unlimited.startingRun();
  KeyPoll poll(unlimited);
  EXPECT_TRUE(poll.returnsWithin(5s)) << "an unlimited run was held";
}

// At the unlimited pace a poll goes on at once, unless the pause holds it;
// a held poll goes on when the pause ends.
TEST(Pacer, AnUnlimitedPaceHoldsOnlyWhilePaused) {
  const struct {
    const char* what;
    void (*before)(Pacer&);
    bool held;
  } cases[] = {
      {"unlimited", [](Pacer&) {}, false},
      {"paused", [](Pacer& p) { p.pause(); }, true},
      {"paused, the pace set again",
       [](Pacer& p) {
         p.pause();
         p.setPace(kUnlimitedPace);
       },
       true},
      {"paused, slower and faster",
       [](Pacer& p) {
         p.pause();
         p.slower();
         p.faster();
       },
       true},
      {"paused at a pace, then unlimited",
       [](Pacer& p) {
         p.setPace(500);
         p.pause();
         p.setPace(0);
       },
       true},
      {"paused and resumed",
       [](Pacer& p) {
         p.pause();
         p.resume();
       },
       false},
      {"released, then paused",
       [](Pacer& p) {
         p.release();
         p.pause();
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pacer pacer(kUnlimitedPace);
    c.before(pacer);
    KeyPoll poll(pacer);
    if (c.held) {
      EXPECT_FALSE(poll.returnsWithin(100ms)) << "the poll was not held";
      pacer.resume();
    }
    EXPECT_TRUE(poll.returnsWithin(5s)) << "the poll was held";
  }
}

TEST(Pacer, LabelsShowThePaceAsItIs) {
  const struct {
    double pace;
    const char* label;
  } cases[] = {
      {kUnlimitedPace, "unlimited"},
      {1, "1 step/s"},
      {1.53, "1.53 steps/s"},
      {2, "2 steps/s"},
      {0.5, "0.5 steps/s"},
      {62.5, "62.5 steps/s"},
      {500, "500 steps/s"},
      {1562.5, "1562.5 steps/s"},
      {97.65625, "97.6562 steps/s"},  // six significant digits
      {kHighestPace, "100000 steps/s"},
      {kSlowestKeyPace, "0.01 steps/s"},
      {0.015625, "0.015625 steps/s"},
      {kLowestPace, "2.1684e-10 steps/s"},
  };
  for (const auto& c : cases) {
    Pacer pacer;
    pacer.setPace(c.pace);
    EXPECT_EQ(pacer.describe(), c.label) << c.pace;
  }
}

// Ctrl+F11 and Ctrl+F12 step through one ladder of round paces: from a
// pace off it (--speed) to the next one below or above.
TEST(Pacer, ThePaceKeysGoToTheNextPaceOfTheLadder) {
  const struct {
    double start;
    double slower;
    double faster;
  } cases[] = {
      {kWatchingPace, 200, 1000},
      {kTableWatchingPace, 50, 200},
      {1, 0.5, 2},
      {300, 200, 500},
      {0.3, 0.2, 0.5},
      {99999, 50000, kHighestPace},
      {kHighestPace, 50000, kUnlimitedPace},
      {kUnlimitedPace, kHighestPace, kUnlimitedPace},
      {kSlowestKeyPace, kSlowestKeyPace, 0.02},
      {0.001, 0.001, kSlowestKeyPace},  // below the ladder: no slower
      {kLowestPace, kLowestPace, kSlowestKeyPace},
  };
  for (const auto& c : cases) {
    Pacer pacer;
    pacer.setPace(c.start);
    pacer.slower();
    EXPECT_EQ(pacer.pace(), c.slower) << "Ctrl+F11 from " << c.start;
    pacer.setPace(c.start);
    pacer.faster();
    EXPECT_EQ(pacer.pace(), c.faster) << "Ctrl+F12 from " << c.start;
  }
}

// All the way down from unlimited and back up: every pace of the ladder in
// turn, and the way up is the way down; the pace started from comes back.
TEST(Pacer, ThePaceKeysWalkTheLadderBothWays) {
  const std::vector<double> ladder(std::begin(kPaceLadder), std::end(kPaceLadder));
  ASSERT_TRUE(std::is_sorted(ladder.begin(), ladder.end()));
  for (const double watching : {kWatchingPace, kTableWatchingPace})
    EXPECT_NE(std::find(ladder.begin(), ladder.end(), watching), ladder.end()) << watching;

  Pacer pacer;
  std::vector<double> down;
  for (std::size_t press = 0; press < ladder.size() + 3; ++press) {
    pacer.slower();
    if (down.empty() || pacer.pace() != down.back()) down.push_back(pacer.pace());
  }
  EXPECT_EQ(down, std::vector<double>(ladder.rbegin(), ladder.rend()));
  std::vector<double> up;
  for (std::size_t press = 0; press < ladder.size() + 3; ++press) {
    pacer.faster();
    if (up.empty() || pacer.pace() != up.back()) up.push_back(pacer.pace());
  }
  std::vector<double> expectedUp(ladder.begin() + 1, ladder.end());
  expectedUp.push_back(kUnlimitedPace);
  EXPECT_EQ(up, expectedUp);

  pacer.setPace(kWatchingPace);
  for (int press = 0; press < 10; ++press) pacer.faster();
  EXPECT_EQ(pacer.pace(), kUnlimitedPace);
  for (int press = 0; press < 8; ++press) pacer.slower();  // 100000 ... 1000, 500
  EXPECT_EQ(pacer.pace(), kWatchingPace);
}

// Ctrl+F10 goes back to the pace set (--speed or the front-end's); a new
// default (a run of tables) is taken as the pace unless a key changed it.
TEST(Pacer, TheDefaultPaceComesBackAndIsFollowedUntilAKeyChangesThePace) {
  const struct {
    const char* what;
    void (*keys)(Pacer&);
    double paceAfter;  // changeDefault(kTableWatchingPace)
  } cases[] = {
      {"no key", [](Pacer&) {}, kTableWatchingPace},
      {"Ctrl+F11", [](Pacer& p) { p.slower(); }, 200},
      {"Ctrl+F12", [](Pacer& p) { p.faster(); }, 1000},
      {"Ctrl+F12, then Ctrl+F10",
       [](Pacer& p) {
         p.faster();
         p.backToDefault();
       },
       kTableWatchingPace},
      {"Ctrl+F11, then Ctrl+F12 back",
       [](Pacer& p) {
         p.slower();
         p.faster();
       },
       kWatchingPace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pacer pacer;
    pacer.setPace(kWatchingPace);
    c.keys(pacer);
    pacer.changeDefault(kTableWatchingPace);
    EXPECT_EQ(pacer.pace(), c.paceAfter);
    pacer.faster();
    pacer.backToDefault();
    EXPECT_EQ(pacer.pace(), kTableWatchingPace);
  }
  for (const double start : {300.0, kUnlimitedPace, 0.001}) {
    Pacer pacer;
    pacer.setPace(start);
    for (int press = 0; press < 3; ++press) pacer.slower();
    pacer.backToDefault();
    EXPECT_EQ(pacer.pace(), start) << "back to " << start;
  }
}

// With one thread (the web page) nothing else can wake a held poll: it
// idles and looks again, and goes on once the pause ends, or at a release,
// during one of its idles.
TEST(Pacer, IdlingPollsGoOnWhenTheirIdleEndsThePause) {
  for (const bool byRelease : {false, true}) {
    Pacer pacer(kUnlimitedPace);
    int idles = 0;
    pacer.waitThrough([&](double seconds) {
      EXPECT_GE(seconds, 0);
      if (++idles == 3) byRelease ? pacer.release() : pacer.resume();
    });
    pacer.pause();
    KeyPoll poll(pacer);
    ASSERT_TRUE(poll.returnsWithin(5s)) << "release " << byRelease;
    EXPECT_EQ(idles, 3);
  }
}

// A paced poll idles for the time left to it, never more than an interval.
TEST(Pacer, IdlingPollsAskForTheTimeLeft) {
  Pacer pacer(2);
  std::vector<double> asked;
  pacer.waitThrough([&](double seconds) {
    asked.push_back(seconds);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  });
  for (int i = 0; i < 2; ++i) pacer.beforeKeyPoll();
  ASSERT_FALSE(asked.empty());
  for (const double s : asked) {
    EXPECT_GT(s, 0);
    EXPECT_LE(s, 0.5 + 1e-9);
  }
}

}  // namespace
}  // namespace orbits
