// The operating system's signals as the front-ends use them: catching one
// (every handler of the program is installed here), dying by one as if it
// had not been caught, and stopping as the terminal's Ctrl+Z does.
#pragma once

#include <vector>

namespace orbits {

using SignalHandler = void (*)(int signal);

enum class SignalMode {
  kRestart,  // a call the signal interrupts goes on
  kOnce,     // the default action is back once the handler has run
};

// Catches `signal` with `handler`.  A signal that whoever started the
// program ignored (nohup) stays ignored unless `evenIfIgnored`; false when
// nothing was changed.
bool catchSignal(int signal, SignalHandler handler, SignalMode mode, bool evenIfIgnored = false);
// Whether `signal` is ignored.
bool signalIgnored(int signal);

// The signals whose default action ends the process without a core dump
// (SIGKILL aside), and those that end it with one.
const std::vector<int>& endSignals();
const std::vector<int>& coreSignals();

extern const int kQuitSignal;        // the terminal's Ctrl+\ (one of the core signals)
extern const int kBrokenPipeSignal;  // a write into a pipe whose reader has gone
extern const int kStopSignal;        // the terminal's Ctrl+Z
extern const int kContinueSignal;    // going on after a stop
extern const int kResizeSignal;      // the terminal's size changed

// Ends the process by `signal`'s default action, as if it had not been
// caught.  Safe in a signal handler.
[[noreturn]] void dieByDefaultAction(int signal) noexcept;

// Stops the process group by kStopSignal's default action, as the terminal's
// Ctrl+Z would (an orphaned group goes on at once); once continued,
// `handler` catches kStopSignal again.  Safe in a signal handler.
void stopProcessGroup(SignalHandler handler) noexcept;

}  // namespace orbits
