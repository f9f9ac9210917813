#include "frontends/run/session.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/entry.h"
#include "frontends/outputs/message_text.h"
#include "frontends/outputs/output_files.h"
#include "frontends/outputs/png_dump.h"
#include "frontends/outputs/screen_dump.h"
#include "frontends/help/screen_texts.h"
#include "frontends/platform/files.h"

namespace orbits {

void raiseStopRequest(KeyQueue& keys, Pacer& pacer) {
  keys.requestStop();
  keys.pushOwnKey(keys::scanKey(0));
  pacer.release();
}

bool Session::open(const Options& options, std::string& error, double defaultPace) {
  pacer.setPace(options.speed.value_or(defaultPace));
  // The watching pace shows tables scrolling by: a run of tables is slower.
  if (!options.speed && defaultPace == kWatchingPace)
    runStartPacing_.tablePace = kTableWatchingPace;
  // The files written as the program goes (the CSV file with its bodies and
  // physics files, the animation, the key recording), then the dumps made
  // at the end: none may be another, nor the key script.
  const std::vector<RunOutputFile> files = runOutputFiles(options);
  std::vector<NamedOutput> named;
  std::vector<std::string> paths;
  if (!options.script.empty())
    named.push_back({"the key script " + printable(options.script), options.script, -1, true});
  for (const RunOutputFile& file : files) {
    named.push_back({file.label, file.path});
    paths.push_back(file.path);
  }
  const std::pair<const char*, const std::string*> dumps[] = {
      {"the screen dump ", &options.screenDump}, {"the canvas dump ", &options.canvasDump}};
  for (const auto& [what, path] : dumps) {
    if (path->empty()) continue;
    named.push_back({what + printable(*path), *path});
    std::string why;
    if (!(checkOutputPath(*path, OutputWrite::kWhole, true, why) && checkReplaceable(*path, why))) {
      error = "cannot write " + std::string(what) + printable(*path) + ": " + why;
      return false;
    }
  }
  screenDump_ = options.screenDump;
  canvasDump_ = options.canvasDump;
  if (!checkDistinctOutputs(named, error)) return false;
  if (paths.empty()) return true;
  // All the files open, or none is touched.
  std::vector<int> fds;
  std::size_t failed = 0;
  std::string why;
  if (!openOutputs(paths, options.force, fds, failed, why)) {
    error = "cannot write " + files[failed].what + ": " + why;
    return false;
  }
  const auto failure = [this](const std::string& what) {
    return [this, what](const std::string& reason) { outputFailed(what, reason); };
  };
  std::size_t next = 0;
  if (!options.csv.empty()) {
    csv_ = CsvExport::start(fds[0], failure(files[0].what), options.csvEvery, fds[2],
                            failure(files[2].what));
    bodies_ = std::make_unique<BodiesFile>(fds[1], failure(files[1].what));
    next = 3;
  }
  if (!options.animate.empty()) {
    gif_ = GifAnimation::start(fds[next], failure(files[next].what));
    animation_ = std::make_unique<AnimationFrames>(*gif_, options.animateEvery);
    ++next;
  }
  if (!options.record.empty()) recordInto(fds[next], files[next].what);
  return true;
}

void Session::recordInto(int fd, const std::string& what) {
  recordFd_ = fd;
  recordWhat_ = what;
  // Each piece goes as it is made; a torn one is cut back to the last whole
  // line, so that the file stays a script that plays.
  record([this, fd, what, written = std::uint64_t{0},
          lineEnd = std::uint64_t{0}](std::string_view text) mutable {
    std::size_t done = 0;
    if (writeAll(fd, text, &done)) {
      written += done;
      if (const std::size_t last = text.rfind('\n'); last != std::string_view::npos)
        lineEnd = written - text.size() + last + 1;
      return true;
    }
    const std::string reason = std::strerror(errno);
    if (written + done > lineEnd) (void)truncateFile(fd, lineEnd);
    outputFailed(what, reason);
    return false;
  });
}

void Session::record(std::function<bool(std::string_view)> write) {
  recorder_ = std::make_unique<KeyRecorder>(std::move(write));
}

void Session::DumpingObserver::programEnding(const ScreenModel& screen) {
  if (inner) inner->programEnding(screen);
  if (!session_.screenDump_.empty()) {
    std::string why;
    if (!replaceFile(session_.screenDump_, screenDumpText(screen), why))
      session_.outputFailed("the screen dump " + printable(session_.screenDump_), why);
  }
  if (!session_.canvasDump_.empty()) {
    std::string why;
    if (!writeScreenPng(session_.canvasDump_, screen, &why))
      session_.outputFailed("the canvas dump " + printable(session_.canvasDump_), why);
  }
}

std::vector<RunOutputFile> runOutputFiles(const Options& options) {
  std::vector<RunOutputFile> files;
  if (!options.csv.empty()) {
    const std::string bodies = "the bodies file " + printable(bodiesFilePath(options.csv));
    const std::string physics = "the physics file " + printable(physicsFilePath(options.csv));
    files.push_back(
        {"--csv " + printable(options.csv), "the CSV file " + printable(options.csv), options.csv});
    files.push_back({bodies, bodies, bodiesFilePath(options.csv)});
    files.push_back({physics, physics, physicsFilePath(options.csv)});
  }
  if (!options.animate.empty())
    files.push_back({"--animate " + printable(options.animate),
                     "the animation " + printable(options.animate), options.animate});
  if (!options.record.empty())
    files.push_back({"--record " + printable(options.record),
                     "the key recording " + printable(options.record), options.record});
  return files;
}

void Session::RunStartPacing::runStarting(const Simulation& simulation) {
  // The run prints tables, not the plot, up to an output mode of one half.
  if (tablePace > 0 && simulation.outputMode <= 0.5f) pacer_.changeDefault(tablePace);
  pacer_.startingRun();
}

void Session::attach(Machine& machine, RunMonitor* extra) {
  monitors_.add(extra);
  monitors_.add(csv_.get());
  monitors_.add(bodies_.get());
  monitors_.add(animation_.get());
  monitors_.add(&physics);
  monitors_.add(&runStartPacing_);
  if (animation_) {
    animation_->attach(machine);
    keyboard_.frames = animation_.get();
    observer_.inner = machine.observer;
    observer_.frames = animation_.get();
    machine.observer = &observer_;
  }
  machine.pacer = &pacer;
  keyboard_.inner = machine.keyboard;
  machine.keyboard = &keyboard_;
  // The recorder sees what the program sees, the session's stop included.
  if (recorder_) {
    recorder_->inner = machine.keyboard;
    machine.keyboard = recorder_.get();
  }
  dumps_.inner = machine.observer;
  machine.observer = &dumps_;
}

void Session::outputFailed(const std::string& what, const std::string& reason, bool quiet) {
  {
    std::lock_guard lock(failureMutex_);
    failed_ = true;
    if (!quiet) failureMessages_.push_back("cannot write " + what + ": " + reason);
  }
  keyboard_.stop = true;
  pacer.release();
}

void Session::finish() {
  if (csv_) csv_->finish();
  if (recorder_) recorder_->finish();
  if (animation_) animation_->finish();
}

int Session::end(const ProgramOutcome& outcome) {
  finish();
  csv_.reset();  // closing may fail too
  bodies_.reset();
  gif_.reset();
  if (recordFd_ >= 0 && !closeFile(recordFd_)) outputFailed(recordWhat_, std::strerror(errno));
  recordFd_ = -1;
  std::lock_guard lock(failureMutex_);
  for (const std::string& message : failureMessages_)
    std::fprintf(stderr, "orbits: %s\n", message.c_str());
  return failed_ ? kExitOutputFailed : outcome.exitStatus();
}

int Frontend::run() {
  std::string error;
  const bool prepared = prepare(error);
  if (!prepared || !session_.open(options_, error, defaultPace())) {
    if (prepared) refused();
    std::fprintf(stderr, "orbits: %s\n", error.c_str());
    return kExitRefused;
  }
  Machine& program = machine();
  session_.attach(program, &stepLimit_);
  const ProgramOutcome outcome =
      present([this, &program] { return runProgram(program, session_.monitor()); });
  session_.finish();
  programEnded(outcome);
  if (!outcome.report.empty()) std::fprintf(stderr, "%s\n", outcome.report.c_str());
  // The report's code in plain words, for a reader without the manual.
  if (outcome.reason == EndReason::kRunTimeError)
    std::fprintf(stderr, "orbits: %s\n", runTimeErrorLine(outcome.code).c_str());
  reportWritten(outcome);
  const int status = session_.end(outcome);
  exiting();
  return status;
}

}  // namespace orbits
