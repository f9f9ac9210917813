#include "frontends/session.h"

namespace orbits {

void raiseStopRequest(KeyQueue& keys, Pacer& pacer) {
  keys.requestStop();
  keys.pushKey(keys::scanKey(0));
  pacer.release();
}

bool Session::open(const Options& options, std::string& error) {
  pacer.setPace(options.speed);
  if (!options.csv.empty()) {
    std::string why;
    csv_ = CsvExport::open(options.csv, options.force, why);
    if (!csv_) {
      error = "cannot write the CSV file " + options.csv + ": " + why;
      return false;
    }
  }
  return true;
}

void Session::attach(Machine& machine, RunMonitor* extra) {
  monitors_.add(extra);
  monitors_.add(csv_.get());
  machine.monitor = monitors_.empty() ? nullptr : &monitors_;
  machine.pacer = &pacer;
}

void Session::finish() {
  if (csv_) csv_->finish();
}

}  // namespace orbits
