// links: orbits_terminal
#include "frontends/terminal/controls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "key_poll.h"
#include "machine/machine.h"

namespace orbits {
namespace {

using Kind = DecodedInput::Kind;
using namespace std::chrono_literals;

DecodedInput programKey(unsigned char code) { return {Kind::kKey, keys::charKey(code)}; }
DecodedInput control(Kind kind) { return {kind, {}}; }

std::vector<std::string> queued(KeyQueue& keys) {
  std::vector<std::string> out;
  while (keys.keyWaiting()) out.push_back(keys.takeKey());
  return out;
}

TEST(TerminalControls, HeldUntilTheNextKeyWhichIsSwallowed) {
  KeyQueue keys;
  Pacer pacer;
  TerminalControls controls(keys, pacer);
  controls.handle(programKey('1'));
  controls.handle(control(Kind::kResume));  // not held: Ctrl+Q does nothing
  EXPECT_FALSE(pacer.paused());

  controls.handle(control(Kind::kPause));
  EXPECT_EQ(statusText(pacer), "paused — Ctrl+Q or any key goes on");
  KeyPoll poll(pacer);
  EXPECT_FALSE(poll.returnsWithin(50ms)) << "the key poll was not held";
  controls.handle(control(Kind::kSlower));  // the pace changes, the hold stays
  EXPECT_TRUE(pacer.paused());
  controls.handle(programKey(' '));  // would end the program if it got there
  ASSERT_TRUE(poll.returnsWithin(5s)) << "a key did not let the program go on";
  controls.handle(programKey('2'));
  EXPECT_EQ(queued(keys), (std::vector<std::string>{keys::charKey('1'), keys::charKey('2')}));

  // Ctrl+Q goes on too, and reaches the program no more than Ctrl+S does.
  pacer.setPace(kUnlimitedPace);
  controls.handle(control(Kind::kPause));
  controls.handle(control(Kind::kResume));
  EXPECT_FALSE(pacer.paused());
  EXPECT_TRUE(queued(keys).empty());
  EXPECT_EQ(statusText(pacer), "pace: unlimited");
}

// F1 turns the help's pages and closes it past the last; while it is up any
// other key only closes it; the pace keys and the stop work meanwhile.
TEST(TerminalControls, HelpPagesAndTheKeyThatClosesThem) {
  const DecodedInput f1{Kind::kKey, keys::scanKey(keys::kScanF1)};
  KeyQueue keys;
  Pacer pacer;
  TerminalControls controls(keys, pacer, /*helpPages=*/3);
  EXPECT_EQ(controls.helpPage(), 0);
  for (const int page : {1, 2, 3, 0, 1}) {
    controls.handle(f1);
    EXPECT_EQ(controls.helpPage(), page);
  }
  controls.handle(control(Kind::kSlower));
  EXPECT_EQ(controls.helpPage(), 1);
  controls.handle(programKey(' '));  // would end the program if it got there
  EXPECT_EQ(controls.helpPage(), 0);
  controls.handle(programKey('2'));
  EXPECT_EQ(queued(keys), std::vector<std::string>{keys::charKey('2')});

  controls.handle(f1);
  controls.handle(control(Kind::kStop));
  EXPECT_TRUE(keys.stopRequested());
}

TEST(TerminalControls, StopReachesAHeldProgram) {
  KeyQueue keys;
  Pacer pacer(200);
  TerminalControls controls(keys, pacer);
  controls.handle(control(Kind::kPause));
  KeyPoll poll(pacer);
  controls.handle(control(Kind::kStop));
  ASSERT_TRUE(poll.returnsWithin(5s)) << "the held poll never saw the stop request";
  EXPECT_TRUE(keys.stopRequested());
  EXPECT_TRUE(keys.keyWaiting()) << "the run's key poll looks at the stop only when a key waits";
  controls.stop();  // again, e.g. from a signal after Ctrl+C: nothing more
  keys.takeKey();
  EXPECT_FALSE(keys.keyWaiting());
}

TEST(TerminalControls, PaceKeysHalveAndDoubleAndShowThePace) {
  KeyQueue keys;
  Pacer pacer;
  TerminalControls controls(keys, pacer);
  EXPECT_EQ(statusText(pacer), "pace: unlimited");
  controls.handle(control(Kind::kSlower));
  EXPECT_EQ(statusText(pacer), "pace: 50000 steps/s");
  controls.handle(control(Kind::kSlower));
  EXPECT_EQ(statusText(pacer), "pace: 25000 steps/s");
  controls.handle(control(Kind::kFaster));
  EXPECT_EQ(statusText(pacer), "pace: 50000 steps/s");
  controls.handle(control(Kind::kFaster));
  EXPECT_EQ(statusText(pacer), "pace: unlimited");
  pacer.setPace(kWatchingPace);
  controls.handle(control(Kind::kFaster));
  EXPECT_EQ(statusText(pacer), "pace: 1000 steps/s");
  EXPECT_FALSE(keys.keyWaiting());
}

TEST(TerminalControls, KeysTypedBlindAreDroppedTheFrontEndsOwnStillWork) {
  KeyQueue keys;
  Pacer pacer(200);
  TerminalControls controls(keys, pacer);
  controls.dropKeys(true);
  controls.handle(programKey('9'));
  controls.handle(programKey(' '));  // would end a run
  controls.handle(control(Kind::kSlower));
  EXPECT_EQ(statusText(pacer), "pace: 100 steps/s");
  controls.handle(control(Kind::kPause));
  controls.handle(programKey(13));
  EXPECT_TRUE(pacer.paused()) << "a key typed blind let the program go on";
  controls.handle(control(Kind::kResume));
  EXPECT_FALSE(pacer.paused());
  EXPECT_TRUE(queued(keys).empty());

  controls.dropKeys(false);
  controls.handle(programKey('3'));
  EXPECT_EQ(queued(keys), std::vector<std::string>{keys::charKey('3')});
  controls.dropKeys(true);
  controls.handle(control(Kind::kStop));
  EXPECT_TRUE(keys.stopRequested());
}

TEST(TerminalControls, CtrlZAsksForTheShellOnceAndReachesNoProgram) {
  KeyQueue keys;
  Pacer pacer;
  TerminalControls controls(keys, pacer);
  EXPECT_FALSE(controls.takeSuspend());
  controls.handle(control(Kind::kSuspend));
  EXPECT_TRUE(controls.takeSuspend());
  EXPECT_FALSE(controls.takeSuspend()) << "one Ctrl+Z, one suspend";
  EXPECT_FALSE(keys.keyWaiting());
}

TEST(TerminalControls, TitleTellsThePaceAndThePause) {
  Pacer pacer(kWatchingPace);
  EXPECT_EQ(titleText(pacer), "orbits - pace: 500 steps/s");
  pacer.pause();
  EXPECT_EQ(titleText(pacer), "orbits - paused - pace: 500 steps/s");
  pacer.resume();
  pacer.setPace(kUnlimitedPace);
  EXPECT_EQ(titleText(pacer), "orbits - pace: unlimited");
}

}  // namespace
}  // namespace orbits
