// The bodies file beside the CSV file: the bodies of the run, written when
// the run starts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/run_monitor.h"
#include "core/simulation.h"

namespace orbits {

// The bodies file beside `--csv PATH`: PATH with ".csv" at its end replaced by
// ".bodies.csv", or with ".bodies.csv" added when it has none.
std::string bodiesFilePath(const std::string& csvPath);

// The bodies file: a header and one row per body of the run (number, name as
// shown, English name, mass in kg, plot colour), written when the run starts.
class BodiesFile : public RunMonitor {
 public:
  // Told the reason when a write or the close fails.
  using FailureHandler = std::function<void(const std::string& reason)>;

  // Writes to `fd` (as CsvExport's), which it closes at the end.
  BodiesFile(int fd, FailureHandler failed) : fd_(fd), failed_(std::move(failed)) {}
  ~BodiesFile() override;
  BodiesFile(const BodiesFile&) = delete;
  BodiesFile& operator=(const BodiesFile&) = delete;

  void runStarting(const Simulation& simulation) override;
  void afterRunStep(std::int64_t, const Simulation&) override {}
  // The file's text for the bodies of `simulation`.
  static std::string text(const Simulation& simulation);

 private:
  int fd_;
  FailureHandler failed_;
  bool broken_ = false;
};

}  // namespace orbits
