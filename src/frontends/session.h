// What every front-end sets up alike around the program: the pace of the
// run and the CSV export.
#pragma once

#include <memory>
#include <string>

#include "console/machine.h"
#include "frontends/csv_export.h"
#include "frontends/key_queue.h"
#include "frontends/options.h"
#include "frontends/pacer.h"

namespace orbits {

// The stop request of an interactive front-end: raised in the key queue, with
// a key waiting so that the run's key poll looks at it, and a held program
// let go so that it reaches that poll.
void raiseStopRequest(KeyQueue& keys, Pacer& pacer);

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
