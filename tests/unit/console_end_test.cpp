// links: orbits_console
// The key poll, the beep with its tone queue, and the end of the program.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "canvas/canvas.h"
#include "console/console.h"
#include "listed_keys.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

using namespace std::chrono_literals;

struct PollCase {
  const char* name;
  std::deque<std::string> keys;
  bool stop;
  std::vector<std::string> results;  // of successive polls
  bool ends;                         // the last poll ends the program instead
  std::size_t keysLeft;
  bool keyboard = true;  // false: the machine has none
};

const PollCase kPollCases[] = {
    {"no key", {}, false, {"", "", ""}, false, 0},
    {"no key, stop raised", {}, true, {"", ""}, false, 0},
    {"two keys, two polls", {",", "."}, false, {",", ".", ""}, false, 0},
    {"space bar", {" "}, false, {" "}, false, 0},
    {"a function key",
     {keys::scanKey(keys::kScanF1)},
     false,
     {std::string{'\0', 59}, ""},
     false,
     0},
    {"the stop request before a waiting key", {","}, true, {}, true, 1},
    {"no keyboard", {}, false, {"", ""}, false, 0, false},
};

TEST(PollKey, TakesOneKeyWithoutWaiting) {
  for (const PollCase& c : kPollCases) {
    SCOPED_TRACE(c.name);
    Machine machine;
    testing::ListedKeys keys;
    keys.keys = c.keys;
    keys.stop = c.stop;
    if (c.keyboard) machine.keyboard = &keys;
    Canvas canvas(machine);
    Console console(machine, canvas);
    for (const std::string& expected : c.results) EXPECT_EQ(console.pollKey(), expected);
    if (c.ends) {
      try {
        console.pollKey();
        ADD_FAILURE() << "pollKey returned";
      } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.reason, EndReason::kStopRequest);
      }
    }
    EXPECT_EQ(keys.keys.size(), c.keysLeft);
  }
}

TEST(ProgramEnd, EndAndStopThrowTheirReasons) {
  Machine machine;
  Canvas canvas(machine);
  Console console(machine, canvas);
  const std::pair<std::function<void()>, EndReason> ends[] = {
      {[&] { console.endProgram(); }, EndReason::kEndProgram},
      {[&] { console.stopProgram(); }, EndReason::kStopRequest},
  };
  for (const auto& [call, reason] : ends) {
    try {
      call();
      ADD_FAILURE() << "returned";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.reason, reason);
    }
  }
}

// Records what the player asks of the speaker; startTone may be held back.
class RecordingSpeaker : public SpeakerPort {
 public:
  explicit RecordingSpeaker(bool keepsTime = true) : keepsTime_(keepsTime) {}

  void startTone(double frequencyHz, double seconds) override {
    std::unique_lock lock(mutex_);
    events_.push_back("start " + std::to_string(frequencyHz) + " " + std::to_string(seconds));
    ++starts_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return !held_; });
  }
  void silence() override {
    std::lock_guard lock(mutex_);
    events_.push_back("silence");
  }
  bool keepsTime() const override { return keepsTime_; }

  void hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    changed_.notify_all();
  }
  std::vector<std::string> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  int starts() {
    std::lock_guard lock(mutex_);
    return starts_;
  }

 private:
  const bool keepsTime_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
  int starts_ = 0;
  bool held_ = false;
};

std::string startEvent(double frequencyHz, double seconds) {
  return "start " + std::to_string(frequencyHz) + " " + std::to_string(seconds);
}

TEST(ToneQueue, PlaysTonesInOrderThenFallsSilent) {
  RecordingSpeaker speaker;
  ToneQueue tones(&speaker);
  tones.push(100, 0.002);
  tones.push(200, 0.001);
  tones.push(300, 0.003);
  tones.waitUntilQuiet();
  std::vector<std::string> starts;
  for (const std::string& e : speaker.events())
    if (e != "silence") starts.push_back(e);
  EXPECT_EQ(starts,
            (std::vector{startEvent(100, 0.002), startEvent(200, 0.001), startEvent(300, 0.003)}));
  ASSERT_FALSE(speaker.events().empty());
  EXPECT_EQ(speaker.events().back(), "silence");
}

TEST(ToneQueue, PushWaitsOnlyWhen32TonesWait) {
  RecordingSpeaker speaker;
  ToneQueue tones(&speaker);
  speaker.hold();  // the first tone never ends until released
  std::atomic<int> pushed{0};
  std::thread program([&] {
    for (int i = 0; i < kToneQueueLength + 2; ++i) {
      tones.push(100 + i, 0.001);
      ++pushed;
    }
  });
  // One tone sounding and 32 waiting: the 34th push waits.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (pushed < kToneQueueLength + 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  EXPECT_EQ(pushed, kToneQueueLength + 1);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(pushed, kToneQueueLength + 1);
  EXPECT_EQ(speaker.starts(), 1);
  speaker.release();
  program.join();
  tones.waitUntilQuiet();
  EXPECT_EQ(speaker.starts(), kToneQueueLength + 2);
}

// Three queues' worth of hour-long tones: pushed and waited for at once,
// with no speaker or with one that keeps no time, and none is started.
TEST(ToneQueue, HeadlessSpeakerNeitherPlaysNorWaits) {
  RecordingSpeaker timeless(/*keepsTime=*/false);
  for (SpeakerPort* speaker :
       {static_cast<SpeakerPort*>(&timeless), static_cast<SpeakerPort*>(nullptr)}) {
    SCOPED_TRACE(speaker ? "a speaker that keeps no time" : "no speaker");
    ToneQueue tones(speaker);
    std::mutex mutex;
    std::condition_variable changed;
    bool quiet = false;
    std::thread program([&] {
      for (int i = 0; i < 3 * kToneQueueLength; ++i) tones.push(kToneFrequencyHz, 3600);
      tones.waitUntilQuiet();
      std::lock_guard lock(mutex);
      quiet = true;
      changed.notify_all();
    });
    std::unique_lock lock(mutex);
    EXPECT_TRUE(changed.wait_for(lock, 60s, [&] { return quiet; }))
        << "the program was held by its tones";
    while (!quiet) {  // lets a held program go, so that the test ends
      lock.unlock();
      tones.cut();
      lock.lock();
      changed.wait_for(lock, 10ms, [&] { return quiet; });
    }
    lock.unlock();
    program.join();
  }
  EXPECT_EQ(timeless.starts(), 0);
}

// Sees the screen and the speaker as they are when the program ends.
class EndingWatcher : public ConsoleObserver {
 public:
  explicit EndingWatcher(RecordingSpeaker* speaker = nullptr) : speaker_(speaker) {}
  void lineEnded(const ScreenModel&, int) override {}
  void programEnding(const ScreenModel& screen) override {
    ++calls;
    rows.clear();
    for (int r = 0; r < kRows; ++r)
      if (const std::string t = screen.rowText(r); !t.empty()) rows.emplace_back(r, cp866ToUtf8(t));
    glyphPixels = 0;
    for (const std::uint8_t p : screen.pixels) glyphPixels += p == 15;
    if (speaker_) speakerEvents = speaker_->events();
  }
  int calls = 0;
  std::vector<std::pair<int, std::string>> rows;
  int glyphPixels = 0;
  std::vector<std::string> speakerEvents;

 private:
  RecordingSpeaker* speaker_;
};

using Rows = std::vector<std::pair<int, std::string>>;

struct FinishCase {
  const char* name;
  bool graphics;                   // the program switched to the graphics screen
  bool textModeSet;                // the program switched to the text screen
  std::vector<const char*> lines;  // printed, each followed by newLine
  const char* tail;                // printed last, no newLine
  EndReason reason;
  int code, location;
  const char* report;
  Rows rowsAtEnding;
  Rows rowsAfter;
  int cursorRowAfter, cursorColumnAfter;
};

const FinishCase kFinishCases[] = {
    {"report from column 1",
     false,
     false,
     {"a", "b"},
     "",
     EndReason::kRunTimeError,
     11,
     42,
     "Error 11  at pgm-ctr: 42",
     {{0, "a"}, {1, "b"}, {3, "Error 11  at pgm-ctr: 42"}},
     {{0, "a"}, {1, "b"}, {3, "Error 11  at pgm-ctr: 42"}},
     3,
     25},
    {"report in mid-row",
     false,
     false,
     {},
     "abc",
     EndReason::kRunTimeError,
     6,
     7,
     "Error 6  at pgm-ctr: 7",
     {{0, "abc"}, {1, "Error 6  at pgm-ctr: 7"}},
     {{0, "abc"}, {1, "Error 6  at pgm-ctr: 7"}},
     1,
     23},
    {"space bar, screen never switched",
     false,
     false,
     {"table"},
     "x",
     EndReason::kEndProgram,
     0,
     0,
     "",
     {{0, "table"}, {1, "x"}},
     {{0, "table"}, {1, "x"}},
     1,
     1},
    {"stop request after a switch to text",
     false,
     true,
     {"table"},
     "",
     EndReason::kStopRequest,
     0,
     0,
     "",
     {{0, "table"}},
     {},
     0,
     0},
    {"report on the graphics screen",
     true,
     false,
     {},
     "",
     EndReason::kRunTimeError,
     5,
     123,
     "Error 5  at pgm-ctr: 123",
     {{1, "Error 5  at pgm-ctr: 123"}},
     {},
     0,
     0},
};

TEST(Finish, ReportsRestoresAndReturnsTheOutcome) {
  for (const FinishCase& c : kFinishCases) {
    SCOPED_TRACE(c.name);
    Machine machine;
    EndingWatcher watcher;
    machine.observer = &watcher;
    Canvas canvas(machine);
    Console console(machine, canvas);
    if (c.graphics || c.textModeSet) {
      canvas.setScreenMode(c.graphics ? kGraphicsMode : kTextMode);
      console.clearScreen();
    }
    for (const char* line : c.lines) {
      console.printText(line);
      console.newLine();
    }
    console.printText(c.tail);
    machine.screen.cursorVisible = true;  // as when a line editor is stopped

    const ProgramOutcome outcome = console.finish(c.reason, c.code, c.location);

    EXPECT_EQ(outcome.reason, c.reason);
    EXPECT_EQ(outcome.report, c.report);
    EXPECT_EQ(outcome.exitStatus(), c.reason == EndReason::kRunTimeError ? 1 : 0);
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(watcher.rows, c.rowsAtEnding);
    if (c.graphics) {
      EXPECT_GT(watcher.glyphPixels, 0);  // the report was drawn
    }
    const ScreenModel& s = machine.screen;
    Rows after;
    for (int r = 0; r < kRows; ++r)
      if (const std::string t = s.rowText(r); !t.empty()) after.emplace_back(r, cp866ToUtf8(t));
    EXPECT_EQ(after, c.rowsAfter);
    EXPECT_EQ(s.cursorRow, c.cursorRowAfter);
    EXPECT_EQ(s.cursorColumn, c.cursorColumnAfter);
    EXPECT_FALSE(s.cursorVisible);
    EXPECT_EQ(s.mode, kStartupScreen);
    if (c.graphics) {
      for (const std::uint8_t p : s.pixels) ASSERT_EQ(p, 0);
    }
  }
}

struct ToneEndCase {
  const char* name;
  EndReason reason;
  int beeps;
  int tonesSounded;  // when the end is seen (at most, for the stop request)
};

// A full queue of the standard tone takes about 8 s to sound.
const ToneEndCase kToneEndCases[] = {
    {"space bar: its beep sounds whole", EndReason::kEndProgram, 1, 1},
    {"space bar behind zoom beeps: all of them sound", EndReason::kEndProgram, 3, 3},
    {"run-time error: the queue sounds", EndReason::kRunTimeError, 2, 2},
    {"stop request: a full queue is dropped", EndReason::kStopRequest, kToneQueueLength + 1, 1},
};

TEST(Finish, WaitsForTheTonesUnlessStopped) {
  for (const ToneEndCase& c : kToneEndCases) {
    SCOPED_TRACE(c.name);
    Machine machine;
    RecordingSpeaker speaker;
    EndingWatcher watcher(&speaker);
    machine.speaker = &speaker;
    machine.observer = &watcher;
    Canvas canvas(machine);
    Console console(machine, canvas);
    for (int i = 0; i < c.beeps; ++i)
      console.beep();  // the standard tone, about a quarter of a second
    console.finish(c.reason);
    // The speaker is silent when the end is seen, after the tones that were
    // to sound have sounded.
    ASSERT_GE(watcher.speakerEvents.size(), 1u);
    EXPECT_EQ(watcher.speakerEvents.back(), "silence");
    if (c.reason == EndReason::kStopRequest) {
      EXPECT_LE(speaker.starts(), c.tonesSounded);
    } else {
      EXPECT_EQ(watcher.speakerEvents.front(),
                startEvent(1193182.0 / 1492.0, 294912.0 / 1193182.0));
      EXPECT_EQ(speaker.starts(), c.tonesSounded);
    }
  }
}

}  // namespace
}  // namespace orbits
