// --csv FILE: a row at the start of the run and one every --csv-every steps,
// written as the run goes, and beside it the physics file's row of the same
// step (outputs/physics_file.h).  The program thread only copies the step's
// numbers into a queue; a writer thread turns them into text, so the export
// does not slow the run.
#pragma once

#include <array>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/run_monitor.h"
#include "core/simulation.h"
#include "frontends/outputs/physics_file.h"

namespace orbits {

class CsvExport : public RunMonitor {
 public:
  // Told the reason, once, when a write fails (on the writer's thread, or
  // on the closing one); the file then holds whole rows only and takes no
  // more.
  using FailureHandler = std::function<void(const std::string& reason)>;

  // Writes to `fd` (an empty file opened by openOutputs, or a pipe), which
  // it closes at the end, and the physics rows to `physicsFd` likewise
  // (none: -1).  A row is written at step 0 (the start of the run) and at
  // every step that `every` divides.  Each file's handler is told of its
  // own failure; the other file goes on.
  static std::unique_ptr<CsvExport> start(int fd, FailureHandler failed = {},
                                          std::int64_t every = 1, int physicsFd = -1,
                                          FailureHandler physicsFailed = {});
  ~CsvExport() override;

  void runStarting(const Simulation& simulation) override;
  void afterRunStep(std::int64_t step, const Simulation& simulation) override;
  // Writes every queued row; called when the program ends.
  void finish();

 private:
  struct Row {
    bool header;  // the header alone
    std::int64_t step;
    int bodyCount;
    float seconds, days;
    std::array<float, kMaxBodies * 8> values;  // per body: x y vx vy, then shown
  };
  // A file the rows go to.
  struct Sink {
    int fd = -1;
    FailureHandler failed;
    long long written = 0;  // bytes in the file, whole rows only
    bool broken = false;    // a write failed: rows are dropped from then on
  };
  CsvExport(int fd, FailureHandler failed, std::int64_t every, int physicsFd,
            FailureHandler physicsFailed)
      : every_(every) {
    csv_.fd = fd;
    csv_.failed = std::move(failed);
    physics_.fd = physicsFd;
    physics_.failed = std::move(physicsFailed);
    physics_.broken = physicsFd < 0;
  }
  static Row rowOf(std::int64_t step, const Simulation& simulation);
  void writeLoop();
  void queue(const Row& row);
  // Writes `batch` to each file that still takes rows; false when both have
  // failed.
  bool writeBatch(const std::vector<Row>& batch, std::string& text);
  void writeRow(const Row& row, std::string& text);
  void writePhysicsRow(const Row& row, std::string& text);
  static bool writeText(Sink& sink, const std::string& text);
  static void close(Sink& sink);

  Sink csv_, physics_;
  PhysicsRows physicsRows_;  // set when the run starts, before any row is queued
  std::int64_t every_;
  std::mutex mutex_;
  std::condition_variable wakeWriter_;  // rows to write, a flush, the end
  std::condition_variable roomMade_;    // the queue emptied or shrank
  std::vector<Row> rows_;               // swapped with the writer's batch, capacity kept
  bool headerWritten_ = false;
  bool closing_ = false;
  // The writer thread's (none where there are no threads).
  [[maybe_unused]] bool writing_ = false;
  [[maybe_unused]] bool flushing_ = false;
  [[maybe_unused]] bool producerWaiting_ = false;
  bool broken_ = false;  // both files failed: rows are dropped from then on
  std::thread writer_;
};

}  // namespace orbits
