#include "frontends/run/session.h"

#include <cstdio>

#include "app/entry.h"
#include "frontends/outputs/message_text.h"
#include "frontends/outputs/output_files.h"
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
  if (options.csv.empty()) return true;
  const std::string bodiesPath = bodiesFilePath(options.csv);
  const std::string physicsPath = physicsFilePath(options.csv);
  const std::string what = "the CSV file " + printable(options.csv);
  const std::string bodiesWhat = "the bodies file " + printable(bodiesPath);
  const std::string physicsWhat = "the physics file " + printable(physicsPath);
  if (!checkDistinctOutputs({{"--csv " + printable(options.csv), options.csv},
                             {bodiesWhat, bodiesPath},
                             {physicsWhat, physicsPath}},
                            error))
    return false;
  // All three files open, or none is touched.
  std::vector<int> fds;
  std::size_t failed = 0;
  std::string why;
  if (!openOutputs({options.csv, bodiesPath, physicsPath}, options.force, fds, failed, why)) {
    const std::string* whats[] = {&what, &bodiesWhat, &physicsWhat};
    error = "cannot write " + *whats[failed] + ": " + why;
    return false;
  }
  csv_ = CsvExport::start(
      fds[0], [this, what](const std::string& reason) { outputFailed(what, reason); },
      options.csvEvery, fds[2],
      [this, physicsWhat](const std::string& reason) { outputFailed(physicsWhat, reason); });
  bodies_ = std::make_unique<BodiesFile>(
      fds[1], [this, bodiesWhat](const std::string& reason) { outputFailed(bodiesWhat, reason); });

  return true;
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
  monitors_.add(&runStartPacing_);
  machine.pacer = &pacer;
  keyboard_.inner = machine.keyboard;
  machine.keyboard = &keyboard_;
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
}

int Session::end(const ProgramOutcome& outcome) {
  finish();
  csv_.reset();  // closing may fail too
  bodies_.reset();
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
