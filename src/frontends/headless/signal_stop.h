// An end signal during a headless run (SIGTERM, SIGINT, SIGHUP, SIGPIPE, ...)
// ends the program in order: the handler only notes it, the program meets it
// as the stop request at its next key poll, printed text or line-editor wait,
// a paced run is let go at once, and once the program's output is complete
// the process ends by the signal.
#pragma once

#include <string>
#include <thread>

#include "console/machine.h"
#include "frontends/pacer.h"

namespace orbits {

// The keyboard the program sees: the script's keys, and the stop request
// once an end signal has been noted.
class SignalStop : public KeyboardPort {
 public:
  SignalStop(KeyboardPort& keys, Pacer& pacer);
  ~SignalStop() override;
  SignalStop(const SignalStop&) = delete;
  SignalStop& operator=(const SignalStop&) = delete;

  bool keyWaiting() override;
  std::string takeKey() override { return keys_.takeKey(); }
  bool stopRequested() override;
  bool waitForKey() override;

  // The program has ended and its output is written: a noted signal ends
  // the process now, by that signal.
  void settle();

 private:
  KeyboardPort& keys_;
  Pacer& pacer_;
  std::thread releaser_;  // only for a paced run: lets the pacer go
};

}  // namespace orbits
