// What every front-end sets up alike around the program: the pace of the
// run and the CSV export.
#pragma once

#include <memory>
#include <string>

#include "console/machine.h"
#include "frontends/csv_export.h"
#include "frontends/options.h"
#include "frontends/pacer.h"

namespace orbits {

class Session {
 public:
  // Opens what the options ask for; false (with a message in `error`) when
  // the CSV file cannot be written, before the program starts.
  bool open(const Options& options, std::string& error);
  // Connects the pace and the monitors to the machine; `extra` (may be null)
  // sees every step too.
  void attach(Machine& machine, RunMonitor* extra = nullptr);
  // Completes the CSV file; call when the program has ended, however.
  void finish();

  Pacer pacer;

 private:
  std::unique_ptr<CsvExport> csv_;
  RunMonitors monitors_;
};

}  // namespace orbits
