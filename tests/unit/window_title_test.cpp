// links: orbits_window
// The window's title: the pace, and the pause while the program is held.
#include "frontends/window/window_title.h"

#include <gtest/gtest.h>

namespace orbits {
namespace {

TEST(WindowTitle, TellsThePaceAndThePause) {
  Pacer pacer;
  EXPECT_EQ(windowTitle(pacer), "orbits - pace: unlimited - F1: help in English");
  pacer.slower();
  pacer.slower();
  EXPECT_EQ(windowTitle(pacer), "orbits - pace: 50000 steps/s - F1: help in English");
  pacer.pause();
  EXPECT_EQ(windowTitle(pacer),
            "orbits - paused, any key goes on - pace: 50000 steps/s - F1: help in English");
  pacer.faster();
  EXPECT_EQ(windowTitle(pacer),
            "orbits - paused, any key goes on - pace: 100000 steps/s - F1: help in English");
  pacer.resume();
  EXPECT_EQ(windowTitle(pacer), "orbits - pace: 100000 steps/s - F1: help in English");
  pacer.setPace(kWatchingPace);
  pacer.slower();
  EXPECT_EQ(windowTitle(pacer), "orbits - pace: 200 steps/s - F1: help in English");
}

}  // namespace
}  // namespace orbits
