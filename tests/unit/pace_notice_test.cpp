// links: orbits_help
// The notice of a pace or pause change: shown for a while after a change,
// never for the state a front-end starts in.
#include "frontends/help/pace_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbits {
namespace {

using namespace std::chrono_literals;

TEST(PaceNotice, ShowsEachChangeForAWhile) {
  struct Step {
    std::chrono::milliseconds at;
    const char* state;  // what the title or status says then
    const char* shown;  // the notice drawn then
  };
  const Step steps[] = {
      {0ms, "pace: 500 steps/s", ""},  // the start: nothing changed
      {1000ms, "pace: 500 steps/s", ""},
      {2000ms, "pace: 250 steps/s", "pace: 250 steps/s"},
      {3000ms, "pace: 250 steps/s", "pace: 250 steps/s"},  // the same: no new start
      {3499ms, "pace: 250 steps/s", "pace: 250 steps/s"},
      {3500ms, "pace: 250 steps/s", ""},
      {4000ms, "paused", "paused"},
      {5000ms, "pace: 250 steps/s", "pace: 250 steps/s"},  // a change meanwhile starts afresh
      {6400ms, "pace: 250 steps/s", "pace: 250 steps/s"},
      {6500ms, "pace: 250 steps/s", ""},
  };
  const PaceNotice::Clock::time_point start{};
  PaceNotice notice;
  for (const Step& step : steps) {
    notice.update(step.state, start + step.at);
    EXPECT_EQ(notice.text(start + step.at), step.shown) << step.at.count() << " ms";
  }
}

TEST(PaceNotice, ShowTellsAtOnceEvenTheSameText) {
  const PaceNotice::Clock::time_point start{};
  PaceNotice notice;
  notice.show("screen saved in orbits-1.png", start);
  EXPECT_EQ(notice.text(start + 1499ms), "screen saved in orbits-1.png");
  EXPECT_EQ(notice.text(start + 1500ms), "");
  notice.show("screen saved in orbits-1.png", start + 2000ms);  // F12 again
  EXPECT_EQ(notice.text(start + 3000ms), "screen saved in orbits-1.png");
}

}  // namespace
}  // namespace orbits
