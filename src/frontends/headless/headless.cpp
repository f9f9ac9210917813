// The headless front-end: keys from a script, the transcript on standard
// output, screen and canvas dumps on request, no tones.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "console/cp866.h"
#include "core/entry.h"
#include "core/simulation.h"
#include "frontends/frontend.h"
#include "frontends/headless/key_script.h"
#include "frontends/headless/signal_stop.h"
#include "frontends/png_dump.h"
#include "frontends/session.h"

namespace orbits {
namespace {

// Writes every row the console ends, and the cursor row at the end.
class Transcript : public ConsoleObserver {
 public:
  Transcript(std::FILE* out, const Options& options) : out_(out), options_(options) {}

  void lineEnded(const ScreenModel& screen, int row) override { writeRow(screen, row); }

  void programEnding(const ScreenModel& screen) override {
    if (!screen.rowText(screen.cursorRow).empty()) writeRow(screen, screen.cursorRow);
    std::fflush(out_);
    if (!options_.screenDump.empty()) writeScreenDump(screen);
    if (!options_.canvasDump.empty()) {
      std::string error;
      if (!writeScreenPng(options_.canvasDump, screen, &error))
        std::fprintf(stderr, "orbits: cannot write %s: %s\n", options_.canvasDump.c_str(), error.c_str());
    }
  }

 private:
  void writeRow(const ScreenModel& screen, int row) {
    line_ = cp866ToUtf8(screen.rowText(row));
    line_ += '\n';
    std::fwrite(line_.data(), 1, line_.size(), out_);
  }

  void writeScreenDump(const ScreenModel& screen) {
    std::string text;
    for (int row = 0; row < kRows; ++row) {
      text += cp866ToUtf8(screen.rowText(row));
      text += '\n';
    }
    std::ofstream file(options_.screenDump, std::ios::binary);
    file << text;
    if (!file) std::fprintf(stderr, "orbits: cannot write %s\n", options_.screenDump.c_str());
  }

  std::FILE* out_;
  const Options& options_;
  std::string line_;
};

// Ends the run at the key poll after step N, as the space bar does.
class StepLimit : public RunMonitor {
 public:
  StepLimit(ScriptKeyboard& keyboard, long steps) : keyboard_(keyboard), steps_(steps) {}
  void afterRunStep(long step, const Simulation&) override {
    if (steps_ >= 0 && step == steps_) keyboard_.pressSpaceAtNextPoll();
  }

 private:
  ScriptKeyboard& keyboard_;
  long steps_;
};

bool readAll(std::istream& in, std::string& text) {
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int runHeadless(const Options& options) {
  std::string text;
  std::string source = "standard input";
  if (!options.script.empty()) {
    source = options.script;
    std::ifstream file(options.script, std::ios::binary);
    if (!file || !readAll(file, text)) {
      std::fprintf(stderr, "orbits: cannot read the key script %s\n", options.script.c_str());
      return 2;
    }
  } else if (!readAll(std::cin, text)) {
    std::fprintf(stderr, "orbits: cannot read the keys from standard input\n");
    return 2;
  }
  auto parsed = parseKeyScript(text, source);
  if (auto* error = std::get_if<ScriptError>(&parsed)) {
    std::fprintf(stderr, "orbits: %s\n", error->message.c_str());
    return 2;
  }

  Session session;
  std::string error;
  if (!session.open(options, error)) {
    std::fprintf(stderr, "orbits: %s\n", error.c_str());
    return 2;
  }

  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

  ScriptKeyboard keyboard(std::move(std::get<std::deque<ScriptItem>>(parsed)));
  Transcript transcript(stdout, options);
  StepLimit stepLimit(keyboard, options.steps);
  SignalStop signals(keyboard, session.pacer);
  Machine machine;
  machine.keyboard = &signals;
  machine.observer = &transcript;
  session.attach(machine, &stepLimit);
  const ProgramOutcome outcome = runProgram(machine);
  session.finish();
  std::fflush(stdout);
  if (!outcome.report.empty()) std::fprintf(stderr, "%s\n", outcome.report.c_str());
  signals.settle();
  return outcome.exitStatus();
}

}  // namespace orbits
