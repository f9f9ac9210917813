// Windows has no signals from outside the process but the console's
// control events: Ctrl+C, Ctrl+Break, and the console closed, its user
// logging off or the system shutting down, which stand here for SIGINT,
// SIGBREAK and SIGHUP.  They come on a thread of the system's, through
// SetConsoleCtrlHandler.  The faults are the C library's signals.
#include <windows.h>

#include <atomic>
#include <csignal>

#include "frontends/platform/signals.h"

namespace orbits {
namespace {

// The console's close, as the terminal's hang-up is on POSIX.
constexpr int kHangUpSignal = 1;
// Numbers of their own for what Windows lacks; nothing sends them.
constexpr int kNoSignalBase = 64;

constexpr int kSignalCount = 128;
std::atomic<SignalHandler> consoleHandlers[kSignalCount];
std::atomic<bool> onceOnly[kSignalCount];

bool isConsoleSignal(int signal) {
  return signal == SIGINT || signal == SIGBREAK || signal == kHangUpSignal;
}

int signalOfEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT: return SIGINT;
    case CTRL_BREAK_EVENT: return SIGBREAK;
    default: return kHangUpSignal;  // close, log-off, shut-down
  }
}

BOOL WINAPI onControlEvent(DWORD event) {
  const int signal = signalOfEvent(event);
  const SignalHandler handler = onceOnly[signal].load() ? consoleHandlers[signal].exchange(nullptr)
                                                        : consoleHandlers[signal].load();
  if (!handler) return FALSE;  // the system's own action: the process ends
  handler(signal);
  // The system ends the process as soon as this returns from a close, log-off
  // or shut-down: the program is given the while the system allows to finish
  // its outputs and end itself.
  if (signal == kHangUpSignal) Sleep(INFINITE);
  return TRUE;
}

void watchConsole() {
  static std::atomic<bool> watching{false};
  if (!watching.exchange(true)) SetConsoleCtrlHandler(onControlEvent, TRUE);
}

// The exit status of a process that the signal's default action ended, as
// Windows itself gives it.
UINT statusOf(int signal) {
  switch (signal) {
    case SIGSEGV: return 0xC0000005u;  // STATUS_ACCESS_VIOLATION
    case SIGILL: return 0xC000001Du;   // STATUS_ILLEGAL_INSTRUCTION
    case SIGFPE: return 0xC0000090u;   // STATUS_FLOAT_INVALID_OPERATION
    case SIGABRT: return 0xC0000409u;  // STATUS_STACK_BUFFER_OVERRUN, abort's fast fail
    default: return 0xC000013Au;       // STATUS_CONTROL_C_EXIT
  }
}

}  // namespace

const int kQuitSignal = kNoSignalBase + 3;
const int kBrokenPipeSignal = kNoSignalBase + 13;
const int kStopSignal = kNoSignalBase + 20;
const int kContinueSignal = kNoSignalBase + 18;
const int kResizeSignal = kNoSignalBase + 28;

bool catchSignal(int signal, SignalHandler handler, SignalMode mode, bool /*evenIfIgnored*/) {
  if (signal <= 0 || signal >= kSignalCount) return false;
  if (isConsoleSignal(signal)) {
    onceOnly[signal].store(mode == SignalMode::kOnce);
    consoleHandlers[signal].store(handler);
    watchConsole();
    return true;
  }
  if (signal >= kNoSignalBase) return true;  // never comes
  // The C library puts the default action back before it calls a handler.
  return std::signal(signal, handler) != SIG_ERR;
}

bool signalIgnored(int /*signal*/) { return false; }

const std::vector<int>& endSignals() {
  static const std::vector<int> signals = {SIGINT, SIGBREAK, kHangUpSignal};
  return signals;
}

const std::vector<int>& coreSignals() {
  static const std::vector<int> signals = {SIGILL, SIGABRT, SIGFPE, SIGSEGV};
  return signals;
}

void dieByDefaultAction(int signal) noexcept {
  // At once, as a signal's default action would: no exit handlers run.
  TerminateProcess(GetCurrentProcess(), statusOf(signal));
  ExitProcess(statusOf(signal));
}

void stopProcessGroup(SignalHandler /*handler*/) noexcept {
  // No job control on Windows: nothing stops the process.
}

}  // namespace orbits
