// What every front-end does alike around the program: the pace of the run,
// the CSV export, the end of the program when an output fails, and the one
// sequence from the start to the exit status (Frontend::run).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "frontends/outputs/bodies_file.h"
#include "frontends/outputs/csv_export.h"
#include "frontends/outputs/gif_animation.h"
#include "frontends/platform/end_signals.h"
#include "frontends/run/animation_frames.h"
#include "frontends/run/key_queue.h"
#include "frontends/run/key_recorder.h"
#include "frontends/run/options.h"
#include "frontends/run/pacer.h"
#include "frontends/run/physics_watch.h"
#include "frontends/run/step_limit.h"
#include "machine/machine.h"
#include "machine/program_end.h"

namespace orbits {

// The exit status when the program was refused before its start (0: the
// program ended, 1: it ended with a run-time error report).
inline constexpr int kExitRefused = 2;
// The exit status when an output could not be written.
inline constexpr int kExitOutputFailed = 3;

// The stop request of an interactive front-end: raised in the key queue, with
// a key waiting so that the run's key poll looks at it, and a held program
// let go so that it reaches that poll.
void raiseStopRequest(KeyQueue& keys, Pacer& pacer);

// A file the session writes as the program goes: how the options name it
// (`label`, "--csv run.csv"), how a message names it (`what`, "the CSV file
// run.csv"), and its path.  In the order Session::open opens them.
struct RunOutputFile {
  std::string label, what, path;
};
std::vector<RunOutputFile> runOutputFiles(const Options& options);

// Several monitors in a row.
class RunMonitors : public RunMonitor {
 public:
  void add(RunMonitor* monitor) {
    if (monitor) monitors_.push_back(monitor);
  }
  void runStarting(const Simulation& simulation) override {
    for (RunMonitor* m : monitors_) m->runStarting(simulation);
  }
  void afterRunStep(std::int64_t step, const Simulation& simulation) override {
    for (RunMonitor* m : monitors_) m->afterRunStep(step, simulation);
  }
  bool empty() const { return monitors_.empty(); }

 private:
  std::vector<RunMonitor*> monitors_;
};

class Session {
 public:
  // Opens what the options ask for, at `defaultPace` unless --speed was
  // given; false (with a message in `error`) when the CSV files, the key
  // recording or a dump cannot be written, before the program starts.
  bool open(const Options& options, std::string& error, double defaultPace = kUnlimitedPace);
  // Records the session's keys as a key script through `write` (see
  // KeyRecorder), as --record does into its file; before attach.
  void record(std::function<bool(std::string_view)> write);
  // The recording, when there is one.
  const KeyRecorder* recorder() const { return recorder_.get(); }
  // Connects the pace and the session's own stop to the machine (its
  // keyboard must be set), puts the recorder and the dumps in place and
  // gathers the monitors; `extra` (may be null) sees every step too.
  void attach(Machine& machine, RunMonitor* extra = nullptr);
  // What runProgram is to tell of the run: the monitors gathered by
  // attach, or null when there are none.
  RunMonitor* monitor() { return monitors_.empty() ? nullptr : &monitors_; }
  // An output could not be written (`what` names it, as "the CSV file
  // run.csv"): the program is stopped as by the stop request, and the
  // failure decides the exit status.  `quiet`: no message (the reader of a
  // pipe has gone).  From any thread.
  void outputFailed(const std::string& what, const std::string& reason, bool quiet = false);
  // Completes the CSV file and the animation; call when the program has
  // ended, however.
  void finish();
  // Completes and closes the CSV file, writes a line on standard error for
  // every output that failed, and gives the process exit status.
  int end(const ProgramOutcome& outcome);

  Pacer pacer;
  // The run's physics at its latest step, for the help.
  PhysicsWatch physics;

 private:
  // The front-end's keyboard, with the session's stop on top (a failed
  // output, a noted end signal): the program sees it at its next key poll,
  // line-input wait or printed text.
  class StoppingKeyboard : public KeyboardPort {
   public:
    KeyboardPort* inner = nullptr;
    std::atomic<bool> stop{false};
    bool keyWaiting() override { return stopped() || (inner && inner->keyWaiting()); }
    AnimationFrames* frames = nullptr;  // told of every key taken or waited for
    std::string takeKey() override {
      if (frames) frames->atKey();
      return inner ? inner->takeKey() : std::string();
    }
    bool stopRequested() override { return stopped() || (inner && inner->stopRequested()); }
    bool waitForKey() override {
      if (frames) frames->atKey();
      return !stopped() && inner && inner->waitForKey() && !stopped();
    }

   private:
    bool stopped() const { return stop || notedEndSignal() != 0; }
  };

  // The front-end's observer, with the animation's last frame before it.
  class EndingObserver : public ConsoleObserver {
   public:
    ConsoleObserver* inner = nullptr;
    AnimationFrames* frames = nullptr;
    void lineEnded(const ScreenModel& screen, int row) override {
      if (inner) inner->lineEnded(screen, row);
    }
    void programEnding(const ScreenModel& screen) override {
      if (frames) frames->programEnding(screen);
      if (inner) inner->programEnding(screen);
    }
  };

  // The dumps of --screen-dump and --canvas-dump, written when the program
  // ends, after the front-end's own observer has seen the end.
  class DumpingObserver : public ConsoleObserver {
   public:
    explicit DumpingObserver(Session& session) : session_(session) {}
    ConsoleObserver* inner = nullptr;
    void lineEnded(const ScreenModel& screen, int row) override {
      if (inner) inner->lineEnded(screen, row);
    }
    void programEnding(const ScreenModel& screen) override;

   private:
    Session& session_;
  };

  std::mutex failureMutex_;
  bool failed_ = false;
  std::vector<std::string> failureMessages_;
  StoppingKeyboard keyboard_;
  EndingObserver observer_;
  std::unique_ptr<CsvExport> csv_;
  std::unique_ptr<BodiesFile> bodies_;
  std::unique_ptr<GifAnimation> gif_;
  std::unique_ptr<AnimationFrames> animation_;
  void recordInto(int fd, const std::string& what);
  int recordFd_ = -1;
  std::string recordWhat_;
  std::unique_ptr<KeyRecorder> recorder_;
  std::string screenDump_, canvasDump_;
  DumpingObserver dumps_{*this};
  // The pace holds from the run's first step; a run that prints tables
  // takes the default pace for tables (while the pace is the default one).
  class RunStartPacing : public RunMonitor {
   public:
    explicit RunStartPacing(Pacer& pacer) : pacer_(pacer) {}
    void runStarting(const Simulation& simulation) override;
    void afterRunStep(std::int64_t, const Simulation&) override {}
    double tablePace = kUnlimitedPace;  // 0: as the plot's

   private:
    Pacer& pacer_;
  };
  RunStartPacing runStartPacing_{pacer};
  RunMonitors monitors_;
};

// A front-end: what it does at each point of the program's run, which run()
// takes in the same order for every front-end.
class Frontend {
 public:
  explicit Frontend(const Options& options) : options_(options) {}
  virtual ~Frontend() = default;
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  // The whole run, to the process exit status: the front-end prepares, the
  // session opens the outputs (either may refuse the start: one line on
  // standard error, kExitRefused), the machine is attached, the program runs
  // while the front-end presents it, the CSV is completed, the run-time
  // error report goes to standard error, then the failed outputs' lines.
  int run();

 protected:
  // The pace unless --speed is given.
  virtual double defaultPace() const { return kUnlimitedPace; }
  // Before any output is opened; false refuses the start, `error` says why.
  virtual bool prepare(std::string& /*error*/) { return true; }
  // The outputs could not be opened, after prepare had succeeded.
  virtual void refused() {}
  // The machine the program runs on, with the front-end's keyboard, speaker
  // and observer in place; the session puts its own on top.
  virtual Machine& machine() = 0;
  // --steps: the space bar where the run's next key poll finds it.
  virtual void pressSpaceBar() = 0;
  // Runs `program` to its end, on this thread or another, presenting it
  // meanwhile; returns what it returned.
  virtual ProgramOutcome present(const std::function<ProgramOutcome()>& program) = 0;
  // The program has ended and the CSV is complete; the report is not yet
  // on standard error.
  virtual void programEnded(const ProgramOutcome& /*outcome*/) {}
  // The report, if any, is on standard error.
  virtual void reportWritten(const ProgramOutcome& /*outcome*/) {}
  // The exit status is known and about to be returned.
  virtual void exiting() {}

  const Options& options_;
  Session session_;
  StepLimit stepLimit_{options_.steps, [this] { pressSpaceBar(); }};
};

}  // namespace orbits
