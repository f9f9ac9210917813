// What every front-end sets up alike around the program: the pace of the
// run, the CSV export, and the end of the program when an output fails.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "frontends/common/csv_export.h"
#include "frontends/common/end_signals.h"
#include "frontends/common/key_queue.h"
#include "frontends/common/options.h"
#include "frontends/common/pacer.h"
#include "machine/machine.h"
#include "machine/program_end.h"

namespace orbits {

// The exit status when an output could not be written (0: the program
// ended, 1: it ended with a run-time error report, 2: refused at the start).
inline constexpr int kExitOutputFailed = 3;

// The stop request of an interactive front-end: raised in the key queue, with
// a key waiting so that the run's key poll looks at it, and a held program
// let go so that it reaches that poll.
void raiseStopRequest(KeyQueue& keys, Pacer& pacer);

class Session {
 public:
  // Opens what the options ask for; false (with a message in `error`) when
  // the CSV file or its bodies file cannot be written, before the program
  // starts.
  bool open(const Options& options, std::string& error);
  // Connects the pace and the session's own stop to the machine (its
  // keyboard must be set) and gathers the monitors; `extra` (may be null)
  // sees every step too.
  void attach(Machine& machine, RunMonitor* extra = nullptr);
  // What runProgram is to tell of the run: the monitors gathered by
  // attach, or null when there are none.
  RunMonitor* monitor() { return monitors_.empty() ? nullptr : &monitors_; }
  // An output could not be written (`what` names it, as "the CSV file
  // run.csv"): the program is stopped as by the stop request, and the
  // failure decides the exit status.  `quiet`: no message (the reader of a
  // pipe has gone).  From any thread.
  void outputFailed(const std::string& what, const std::string& reason, bool quiet = false);
  // Completes the CSV file; call when the program has ended, however.
  void finish();
  // Completes and closes the CSV file, writes a line on standard error for
  // every output that failed, and gives the process exit status.
  int end(const ProgramOutcome& outcome);

  Pacer pacer;

 private:
  // The front-end's keyboard, with the session's stop on top (a failed
  // output, a noted end signal): the program sees it at its next key poll,
  // line-input wait or printed text.
  class StoppingKeyboard : public KeyboardPort {
   public:
    KeyboardPort* inner = nullptr;
    std::atomic<bool> stop{false};
    bool keyWaiting() override { return stopped() || (inner && inner->keyWaiting()); }
    std::string takeKey() override { return inner ? inner->takeKey() : std::string(); }
    bool stopRequested() override { return stopped() || (inner && inner->stopRequested()); }
    bool waitForKey() override { return !stopped() && inner && inner->waitForKey() && !stopped(); }

   private:
    bool stopped() const { return stop || notedEndSignal() != 0; }
  };

  std::mutex failureMutex_;
  bool failed_ = false;
  std::vector<std::string> failureMessages_;
  StoppingKeyboard keyboard_;
  std::unique_ptr<CsvExport> csv_;
  std::unique_ptr<BodiesFile> bodies_;
  RunMonitors monitors_;
};

}  // namespace orbits
