// The signals whose default action ends the process.  The front-ends end
// the program in order on them: the first "end" signal (hang-up, interrupt,
// termination, a broken pipe, the user, timer and real-time signals) is only
// noted, the program sees it as the stop request, and once its output is
// complete the process dies by that signal, so that the caller sees it.  A
// second end signal, or one while nothing is held, ends the process at once.
// The core-dumping signals (faults, SIGQUIT) end it at once as well.  The
// signals themselves are in signals.h.
#pragma once

namespace orbits {

struct EndSignalActions {
  // Run in the handler, so safe there; may be null.
  void (*beforeDying)() noexcept = nullptr;  // just before the process dies by a signal
  void (*noted)() noexcept = nullptr;        // when the first end signal is noted
  // Also catch the core-dumping signals (to run beforeDying first).
  bool coreSignals = false;
  // SIGQUIT counts as an end signal (the window, whose launching terminal's
  // Ctrl+\ asks it to close).
  bool quitEnds = false;
};

// Installs the handlers; signals ignored by whoever started the program stay
// ignored.  A later call replaces the actions.
void installEndSignals(const EndSignalActions& actions);
// While held, the first end signal is only noted.
void holdEndSignals(bool hold) noexcept;
// The end signal noted so far; 0 when none came.
int notedEndSignal() noexcept;
// Runs beforeDying, then ends the process by `signal` (its default action).
[[noreturn]] void dieBySignal(int signal) noexcept;

}  // namespace orbits
