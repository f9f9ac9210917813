// --csv FILE: one row per step of the run, written as the run goes.  The
// program thread only copies the step's numbers into a queue; a writer thread
// turns them into text, so the export does not slow the run.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/machine.h"
#include "core/simulation.h"

namespace orbits {

class CsvExport : public RunMonitor {
 public:
  // Opens the file; refuses an existing file unless `force`.  On failure
  // returns nothing and sets `error`.
  static std::unique_ptr<CsvExport> open(const std::string& path, bool force, std::string& error);
  ~CsvExport() override;

  void runStarting(const Simulation& simulation) override;
  void afterRunStep(long step, const Simulation& simulation) override;
  // Writes every queued row and flushes the file; called when the program ends.
  void finish();

 private:
  struct Row {
    long step;  // 0: the header alone
    int bodyCount;
    float seconds, days;
    std::array<float, kMaxBodies * 8> values;  // per body: x y vx vy, then shown
  };
  explicit CsvExport(std::FILE* file) : file_(file) {}
  void writeLoop();
  void queue(const Row& row);
  void writeRow(const Row& row, std::string& text);

  std::FILE* file_;
  std::mutex mutex_;
  std::condition_variable wakeWriter_;  // rows to write, a flush, the end
  std::condition_variable roomMade_;    // the queue emptied or shrank
  std::vector<Row> rows_;  // swapped with the writer's batch, capacity kept
  bool headerWritten_ = false;
  bool closing_ = false;
  bool writing_ = false;
  bool flushing_ = false;
  bool producerWaiting_ = false;
  std::thread writer_;
};

// Several monitors in a row.
class RunMonitors : public RunMonitor {
 public:
  void add(RunMonitor* monitor) {
    if (monitor) monitors_.push_back(monitor);
  }
  void runStarting(const Simulation& simulation) override {
    for (RunMonitor* m : monitors_) m->runStarting(simulation);
  }
  void afterRunStep(long step, const Simulation& simulation) override {
    for (RunMonitor* m : monitors_) m->afterRunStep(step, simulation);
  }
  bool empty() const { return monitors_.empty(); }

 private:
  std::vector<RunMonitor*> monitors_;
};

}  // namespace orbits
