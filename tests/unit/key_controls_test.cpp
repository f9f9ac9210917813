// links: orbits_run
// The key policy carried out: on the pacer the program is held at, on the
// key queue it reads, and on the help's pages.
#include "frontends/run/key_controls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "key_poll.h"
#include "machine/machine.h"

namespace orbits {
namespace {

using namespace std::chrono_literals;
using Key = FrontendKey;

std::vector<std::string> queued(KeyQueue& keys) {
  std::vector<std::string> out;
  while (keys.keyWaiting()) out.push_back(keys.takeKey());
  return out;
}

TEST(KeyControls, HeldUntilTheNextKeyWhichIsSwallowed) {
  KeyQueue keys;
  Pacer pacer;
  KeyControls controls(keys, pacer);
  controls.press({Key::kProgram}, {"1"});
  controls.press({Key::kHold});
  KeyPoll poll(pacer);
  EXPECT_FALSE(poll.returnsWithin(50ms)) << "the key poll was not held";
  controls.press({Key::kSlower});  // the pace changes, the hold stays
  EXPECT_TRUE(pacer.paused());
  EXPECT_EQ(pacer.describe(), "100000 steps/s");
  controls.press({Key::kProgram}, {" "});  // would end the program if it got there
  ASSERT_TRUE(poll.returnsWithin(5s)) << "a key did not let the program go on";
  controls.press({Key::kProgram}, {"2"});
  controls.press({Key::kFaster});
  EXPECT_EQ(pacer.describe(), "unlimited");
  controls.press({Key::kSlower});
  controls.press({Key::kSlower});
  controls.press({Key::kDefaultPace});
  EXPECT_EQ(pacer.describe(), "unlimited") << "Ctrl+F10 did not bring the default back";
  EXPECT_EQ(queued(keys), (std::vector<std::string>{"1", "2"}));
}

// The window's characters come after their key press: those of the press
// that let the program go on are swallowed with it, until it is let go.
TEST(KeyControls, TheSwallowedKeysCharactersGoWithIt) {
  constexpr int kComma = 54;
  KeyQueue keys;
  Pacer pacer;
  KeyControls controls(keys, pacer);
  controls.press({Key::kPauseToggle});
  controls.press({Key::kOther, false, kComma});
  EXPECT_FALSE(pacer.paused());
  controls.press({Key::kText}, {","});
  controls.press({Key::kOther, true, kComma});
  controls.press({Key::kText}, {","});
  controls.press({Key::kRelease, false, kComma});
  EXPECT_TRUE(queued(keys).empty());
  controls.press({Key::kOther, false, kComma});
  controls.press({Key::kText}, {",", "1"});
  EXPECT_EQ(queued(keys), (std::vector<std::string>{",", "1"}));
}

TEST(KeyControls, HelpPagesAndTheKeyThatClosesThem) {
  KeyQueue keys;
  Pacer pacer;
  KeyControls controls(keys, pacer, /*helpPages=*/3);
  for (const int page : {1, 2, 3, 0, 1}) {
    controls.press({Key::kHelp});
    EXPECT_EQ(controls.helpPage(), page);
  }
  controls.press({Key::kProgram}, {" "});
  EXPECT_FALSE(controls.helpShown());
  controls.press({Key::kHelp});
  controls.closeHelp();  // the page's list clicked away
  EXPECT_EQ(controls.helpPage(), 0);
  controls.press({Key::kProgram}, {"2"});
  EXPECT_EQ(queued(keys), std::vector<std::string>{"2"});
}

TEST(KeyControls, StopReachesAHeldProgramOnce) {
  KeyQueue keys;
  Pacer pacer(200);
  KeyControls controls(keys, pacer);
  controls.press({Key::kHold});
  KeyPoll poll(pacer);
  EXPECT_EQ(controls.press({Key::kStop}), KeyAction::kStop);
  ASSERT_TRUE(poll.returnsWithin(5s)) << "the held poll never saw the stop request";
  EXPECT_TRUE(keys.stopRequested());
  EXPECT_TRUE(keys.keyWaiting()) << "the run's key poll looks at the stop only when a key waits";
  controls.stop();  // again, e.g. from a signal after Ctrl+C: nothing more
  controls.press({Key::kStop});
  keys.takeKey();
  EXPECT_FALSE(keys.keyWaiting());
}

// What is the front-end's own comes back to it, and reaches neither the
// program nor the pacer.
TEST(KeyControls, TheFrontEndsOwnKeysComeBack) {
  KeyQueue keys;
  Pacer pacer(100);
  KeyControls controls(keys, pacer);
  EXPECT_EQ(controls.press({Key::kFullScreen}), KeyAction::kFullScreen);
  EXPECT_EQ(controls.press({Key::kScreenshot}), KeyAction::kScreenshot);
  EXPECT_EQ(controls.press({Key::kSuspend}), KeyAction::kSuspend);
  controls.setScripted(true);
  EXPECT_EQ(controls.press({Key::kProgram}, {"7"}), KeyAction::kNotMine);
  controls.setScripted(false);
  controls.setBlind(true);
  EXPECT_EQ(controls.press({Key::kProgram}, {"7"}), KeyAction::kNothing);
  controls.setBlind(false);
  controls.setEnded(true);
  controls.setCloseOnKey(true);
  EXPECT_EQ(controls.press({Key::kOther}), KeyAction::kLeave);
  EXPECT_TRUE(queued(keys).empty());
  EXPECT_FALSE(pacer.paused());
  EXPECT_EQ(pacer.describe(), "100 steps/s");
}

// The palette key turns the shown colours from the ones the front-end began
// with, and passes nothing on.
TEST(KeyControls, ThePaletteKeyTurnsTheColours) {
  KeyQueue keys;
  Pacer pacer(100);
  KeyControls faithful(keys, pacer);
  KeyControls contrast(keys, pacer, 1, PaletteChoice::kContrast);
  EXPECT_EQ(faithful.palette(), PaletteChoice::kFaithful);
  EXPECT_EQ(contrast.palette(), PaletteChoice::kContrast);
  EXPECT_EQ(faithful.press({Key::kPalette}), KeyAction::kPalette);
  EXPECT_EQ(faithful.palette(), PaletteChoice::kContrast);
  faithful.press({Key::kPalette, true});  // a repeat turns nothing
  EXPECT_EQ(faithful.palette(), PaletteChoice::kContrast);
  faithful.press({Key::kRelease});
  faithful.press({Key::kPalette});
  EXPECT_EQ(faithful.palette(), PaletteChoice::kFaithful);
  EXPECT_TRUE(queued(keys).empty());
  EXPECT_FALSE(pacer.paused());
}

}  // namespace
}  // namespace orbits
