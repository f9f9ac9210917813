// The headless front-end: keys from a script, the transcript on standard
// output, screen and canvas dumps on request, no tones.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>

#include "app/entry.h"
#include "core/simulation.h"
#include "frontends/headless/headless.h"
#include "frontends/outputs/bodies_file.h"
#include "frontends/outputs/message_text.h"
#include "frontends/outputs/output_files.h"
#include "frontends/outputs/physics_file.h"
#include "frontends/platform/files.h"
#include "frontends/platform/standard_streams.h"
#include "frontends/run/key_notes.h"
#include "frontends/run/session.h"
#include "frontends/run/key_script.h"
#include "frontends/headless/signal_stop.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

// Writes every row the console ends, and the cursor row at the end.  A
// transcript that cannot be written is reported to the session, which stops
// the program.
class Transcript : public ConsoleObserver {
 public:
  Transcript(int fd, Session& session) : fd_(fd), session_(session) {}

  void lineEnded(const ScreenModel& screen, int row) override {
    writeRow(screen, row);
    if (pending_.size() >= kBufferBytes) flush();
  }

  void programEnding(const ScreenModel& screen) override {
    if (!screen.rowText(screen.cursorRow).empty()) writeRow(screen, screen.cursorRow);
    flush();
  }

 private:
  static constexpr std::size_t kBufferBytes = 1 << 16;

  // Writes what is buffered; after a failure nothing more is written.
  void flush() {
    if (!failed_ && !writeAll(fd_, pending_)) {
      const int error = errno;
      failed_ = true;
      // A reader that has gone (`| head`) is no fault to report.
      session_.outputFailed("the transcript to standard output", std::strerror(error),
                            error == EPIPE);
    }
    pending_.clear();
  }

  void writeRow(const ScreenModel& screen, int row) {
    if (failed_) return;
    appendCp866AsUtf8(pending_, screen.rowView(row));
    pending_ += '\n';
  }

  int fd_;
  Session& session_;
  std::string pending_;
  bool failed_ = false;
};

// Before the program starts: the dumps can be made, and no two outputs, the
// transcript's included, name one file, nor one the file the keys come from.
bool checkOutputs(const Options& options, std::string& error) {
  std::vector<NamedOutput> outputs = {{"standard output", "", kStandardOutput},
                                      {"standard error", "", kStandardError}};
  if (options.script.empty()) outputs.push_back({"standard input", "", kStandardInput, true});
  else outputs.push_back({"the key script " + printable(options.script), options.script, -1, true});
  for (const RunOutputFile& file : runOutputFiles(options))
    outputs.push_back({file.label, file.path});
  if (!options.screenDump.empty())
    outputs.push_back({"--screen-dump " + printable(options.screenDump), options.screenDump});
  if (!options.canvasDump.empty())
    outputs.push_back({"--canvas-dump " + printable(options.canvasDump), options.canvasDump});
  if (!checkDistinctOutputs(outputs, error)) return false;
  const std::pair<const char*, const std::string*> dumps[] = {
      {"the screen dump ", &options.screenDump}, {"the canvas dump ", &options.canvasDump}};
  for (const auto& [what, path] : dumps) {
    std::string why;
    if (!path->empty() &&
        !(checkOutputPath(*path, OutputWrite::kWhole, true, why) && checkReplaceable(*path, why))) {
      error = "cannot write " + std::string(what) + printable(*path) + ": " + why;
      return false;
    }
  }
  return true;
}

class Headless : public Frontend {
 public:
  using Frontend::Frontend;

 private:
  bool prepare(std::string& error) override {
    std::string text;
    if (!readKeyScript(options_.script, text, error) || !checkOutputs(options_, error))
      return false;
    keyboard_.emplace(std::move(text));
    // A run without --steps, or a planet move, whose keys have ended goes on.
    keyboard_->onInputEnded([this] {
      const std::string note = keysEndedNote(stepLimit_.running(), options_.steps);
      if (!note.empty()) std::fputs(("orbits: " + note + "\n").c_str(), stderr);
    });
    return true;
  }

  Machine& machine() override {
    machine_.keyboard = &*keyboard_;
    machine_.observer = &transcript_;
    return machine_;
  }
  void pressSpaceBar() override { keyboard_->pressSpaceAtNextPoll(); }

  // The whole program on this thread.
  ProgramOutcome present(const std::function<ProgramOutcome()>& program) override {
    signals_.emplace(session_.pacer);
    return program();
  }

  void exiting() override { signals_->settle(); }

  std::optional<ScriptKeyboard> keyboard_;
  Transcript transcript_{kStandardOutput, session_};
  std::optional<SignalStop> signals_;
  Machine machine_;
};

}  // namespace

int runHeadless(const Options& options) { return Headless(options).run(); }

}  // namespace orbits
