#include "console/console.h"

#include "console/free_format.h"
#include "machine/cp866.h"

namespace orbits {

Console::Console(Machine& machine, Canvas& canvas)
    : machine_(machine), canvas_(canvas), tones_(machine.speaker) {
  // The screen is taken over as it is found, with the cursor mark hidden;
  // the program starts with no pending fault.
  pendingFault = 0;
  ScreenLock lock(machine_);
  machine_.screen.cursorVisible = false;
  machine_.touch();
}

Console::~Console() = default;

std::string Console::pollKey() {
  if (machine_.pacer != nullptr) machine_.pacer->beforeKeyPoll();
  KeyboardPort* keyboard = machine_.keyboard;
  if (keyboard == nullptr || !keyboard->keyWaiting()) return {};
  if (keyboard->stopRequested()) stopProgram();
  return keyboard->takeKey();
}

void Console::beep() { tones_.push(kToneFrequencyHz, kToneSeconds); }

void Console::endProgram() { throw ProgramEnd{EndReason::kEndProgram}; }

void Console::stopProgram() { throw ProgramEnd{EndReason::kStopRequest}; }

namespace {

std::string reportText(int code, int location) {
  return "Error" + freeFormat(code) + " at pgm-ctr:" + freeFormat(location);
}

}  // namespace

void Console::writeErrorReport(int code, int location) {
  newLine();  // also from column 1: the report stands below an empty row then
  putCharacters(reportText(code, location));
}

ProgramOutcome Console::finish(EndReason reason, int code, int location) {
  ProgramOutcome outcome;
  outcome.reason = reason;
  if (reason == EndReason::kRunTimeError) {
    outcome.code = code;
    outcome.location = location;
    writeErrorReport(code, location);
    std::string report = cp866ToUtf8(reportText(code, location));
    while (!report.empty() && report.back() == ' ') report.pop_back();
    outcome.report = std::move(report);
  }

  // The stop request ends the program at once; the other ends let the
  // queued tones sound first.
  if (reason == EndReason::kStopRequest) tones_.cut();
  else tones_.waitUntilQuiet();

  // The program thread is the only writer of the screen, so the observer
  // may read it here without the lock (and may take the lock itself).
  if (machine_.observer != nullptr) machine_.observer->programEnding(machine_.screen);

  {
    ScreenLock lock(machine_);
    ScreenModel& screen = machine_.screen;
    if (screen.modeWasSet) {
      screen.mode = kStartupScreen;
      screen.text = ScreenModel::blankText();
      screen.pixels.fill(0);
      screen.forgetGlyphs();
      screen.cursorRow = 0;
      screen.cursorColumn = 0;
    }
    screen.cursorVisible = false;
    machine_.touch();
  }
  return outcome;
}

}  // namespace orbits
