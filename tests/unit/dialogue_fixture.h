// A program for the dialogue tests: the catalogue loaded, the start-up
// answers given, keys typed from a text and a key poll that finds only the
// keys placed at chosen polls.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/catalogue.h"
#include "machine/cp866.h"
#include "program/program.h"

namespace orbits::testing {

// The line editor gets the typed keys (a line feed is Enter); the key poll
// finds nothing except the keys placed at given poll numbers, as when the
// user types the next answer only once a move is over.  When the typed keys
// are used up, the line editor ends the program.
class DialogueKeys : public KeyboardPort {
 public:
  void type(std::string_view utf8) {
    for (char c : utf8ToCp866(utf8))
      typed_.push_back(c == '\n' ? std::string(1, keys::kEnter) : std::string(1, c));
  }
  void atPoll(long poll, std::string key) { polled_[poll] = std::move(key); }
  long polls() const { return polls_; }

  bool keyWaiting() override {
    // A move that never ends would hang the test.
    if (++polls_ > kPollLimit) throw std::runtime_error("the key poll was never answered");
    const auto it = polled_.find(polls_);
    if (it == polled_.end()) return false;
    pending_ = it->second;
    return true;
  }
  std::string takeKey() override {
    if (!pending_.empty()) return std::exchange(pending_, std::string());
    std::string key = typed_.front();
    typed_.pop_front();
    return key;
  }
  bool stopRequested() override { return false; }
  bool waitForKey() override { return !typed_.empty(); }

 private:
  static constexpr long kPollLimit = 100000;
  std::deque<std::string> typed_;
  std::map<long, std::string> polled_;
  std::string pending_;
  long polls_ = 0;
};

// Every row the console ends, in UTF-8, as a transcript.
class LineLog : public ConsoleObserver {
 public:
  void lineEnded(const ScreenModel& screen, int row) override {
    lines.push_back(cp866ToUtf8(screen.rowText(row)));
  }
  void programEnding(const ScreenModel&) override {}
  std::vector<std::string> lines;
};

// Thrown by a hand-off point to show that the run was reached.
struct RunReached {};

struct DialogueProgram {
  explicit DialogueProgram(int planets) {
    machine.keyboard = &keys;
    machine.observer = &log;
    startUp(sim);
    sim.planetCount = static_cast<std::int16_t>(planets);
    sim.bodyCount = static_cast<std::int16_t>(planets + 1);
    sim.timeStep = 172800;
    sim.outputMode = 0;
    // The run ends after its first step.
    sim.handOffs.handleRunKeys = [] { throw RunReached{}; };
  }

  // The non-blank rows of the screen, in UTF-8, from the top.
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (int r = 0; r < kRows; ++r)
      if (std::string text = machine.screen.rowText(r); !text.empty())
        out.push_back(cp866ToUtf8(text));
    return out;
  }

  Machine machine;
  DialogueKeys keys;
  LineLog log;
  Program program{machine};
  Simulation& sim = program.sim;
};

// Runs a stage of the dialogue until the typed keys are used up (the end a
// test expects); other ends fail the test.
template <class Stage>
void runUntilKeysEnd(DialogueProgram& p, Stage stage) {
  try {
    stage(p.program);
    ADD_FAILURE() << "the dialogue returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::kStopRequest) << "the program did not end waiting for a key";
  }
}

}  // namespace orbits::testing
