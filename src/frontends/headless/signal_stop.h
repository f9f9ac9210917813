// An end signal during a headless run (SIGTERM, SIGINT, SIGHUP, SIGPIPE, ...)
// ends the program in order: the handler only notes it, the session's
// keyboard shows it to the program as the stop request at its next key poll,
// printed text or line-editor wait, a paced run is let go at once, and once
// the program's output is complete the process ends by the signal.
#pragma once

#include <thread>

#include "frontends/run/pacer.h"

namespace orbits {

class SignalStop {
 public:
  explicit SignalStop(Pacer& pacer);
  ~SignalStop();
  SignalStop(const SignalStop&) = delete;
  SignalStop& operator=(const SignalStop&) = delete;

  // The program has ended and its output is written: a noted signal ends
  // the process now, by that signal.
  void settle();

 private:
  Pacer& pacer_;
  std::thread releaser_;  // only for a paced run: lets the pacer go
};

}  // namespace orbits
