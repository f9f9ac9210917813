// --csv FILE: a row at the start of the run and one every --csv-every steps,
// written as the run goes.  The program thread only copies the step's numbers
// into a queue; a writer thread turns them into text, so the export does not
// slow the run.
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

namespace orbits {

class CsvExport : public RunMonitor {
 public:
  // Told the reason, once, when a write fails (on the writer's thread, or
  // on the closing one); the file then holds whole rows only and takes no
  // more.
  using FailureHandler = std::function<void(const std::string& reason)>;

  // Writes to `fd` (an empty file opened by openOutputs, or a pipe), which
  // it closes at the end.  A row is written at step 0 (the start of the
  // run) and at every step that `every` divides.
  static std::unique_ptr<CsvExport> start(int fd, FailureHandler failed = {},
                                          std::int64_t every = 1);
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
  CsvExport(int fd, FailureHandler failed, std::int64_t every)
      : fd_(fd), failed_(std::move(failed)), every_(every) {}
  static Row rowOf(std::int64_t step, const Simulation& simulation);
  void writeLoop();
  void queue(const Row& row);
  void writeRow(const Row& row, std::string& text);
  bool writeText(const std::string& text);
  void fail(int error);

  int fd_;
  FailureHandler failed_;
  std::int64_t every_;
  long long written_ = 0;  // bytes in the file, whole rows only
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
  bool broken_ = false;  // a write failed: rows are dropped from then on
  std::thread writer_;
};

}  // namespace orbits
