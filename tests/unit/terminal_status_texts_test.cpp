// links: orbits_terminal
// The terminal's status line and title: the pace, the pause while the
// program is held, and the help's hint.
#include "frontends/terminal/status_texts.h"

#include <gtest/gtest.h>

namespace orbits {
namespace {

TEST(TerminalStatusTexts, TellThePaceAndThePause) {
  Pacer pacer;
  EXPECT_EQ(statusText(pacer), "pace: unlimited");
  EXPECT_EQ(titleText(pacer), "orbits - pace: unlimited - F1: help in English");
  EXPECT_EQ(statusRowText(pacer), "pace: unlimited - F1: help in English");
  pacer.slower();
  EXPECT_EQ(statusText(pacer), "pace: 100000 steps/s");
  pacer.setPace(kWatchingPace);
  EXPECT_EQ(titleText(pacer), "orbits - pace: 500 steps/s - F1: help in English");
  pacer.pause();
  EXPECT_EQ(statusText(pacer), "paused — Ctrl+Q or any key goes on");
  EXPECT_EQ(titleText(pacer), "orbits - paused - pace: 500 steps/s - F1: help in English");
  EXPECT_EQ(statusRowText(pacer), "paused — Ctrl+Q or any key goes on - F1: help in English");
  pacer.resume();
  pacer.faster();
  EXPECT_EQ(statusText(pacer), "pace: 1000 steps/s");
}

}  // namespace
}  // namespace orbits
