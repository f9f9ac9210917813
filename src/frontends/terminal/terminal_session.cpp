#include "frontends/terminal/terminal_session.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "frontends/platform/end_signals.h"
#include "frontends/platform/files.h"
#include "frontends/platform/signals.h"
#include "frontends/platform/terminal_device.h"

namespace orbits {
namespace {

// The terminal's title saved on its title stack (xterm's; others ignore it).
constexpr char kPushTitle[] = "\x1b[22;0t";
// Alternate screen, autowrap off, cursor hidden, light grey on black, clear.
constexpr char kTakeOverBytes[] = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0;37;40m\x1b[2J\x1b[H";
// SGR reset, autowrap on, cursor visible, main screen, the saved title.
constexpr char kRestoreBytes[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l\x1b[23;0t";

enum State : int {
  kFree,       // as found
  kTaken,      // raw input, alternate screen
  kSuspended,  // given back while the process is stopped; taken again after it
};

int savedOutputFd = -1;
std::atomic<int> state{kFree};
std::atomic<bool> resized{false};
std::atomic<bool> suspendRequested{false};
std::atomic<bool> continued{false};
bool stopsAllowed = true;
std::terminate_handler previousTerminate = nullptr;
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the restore runs in signal handlers");

template <std::size_t N>
void writeBytes(const char (&bytes)[N]) noexcept {
  writeAll(savedOutputFd, std::string_view(bytes, N - 1));
}

void onResize(int) { resized.store(true); }

// While the terminal is held the front-end gives it back in order, between
// two frames; else the stop is the default one.
void onSuspend(int) {
  const int savedErrno = errno;
  if (state.load() == kTaken) suspendRequested.store(true);
  else stopProcessGroup(onSuspend);
  errno = savedErrno;
}

void onContinue(int) { continued.store(true); }

void onTerminate() {
  TerminalSession::restore();
  if (previousTerminate) previousTerminate();
  std::abort();
}

void restoreAtExit() { TerminalSession::restore(); }

void installHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  installEndSignals(
      {.beforeDying = TerminalSession::restore, .noted = nullptr, .coreSignals = true});
  // Whoever started the program may have ignored the stop (no job control
  // to continue it): then Ctrl+Z does nothing either.
  stopsAllowed = !signalIgnored(kStopSignal);
  catchSignal(kResizeSignal, onResize, SignalMode::kRestart, true);
  if (stopsAllowed) catchSignal(kStopSignal, onSuspend, SignalMode::kRestart);
  catchSignal(kContinueSignal, onContinue, SignalMode::kRestart, true);
  std::atexit(restoreAtExit);
  previousTerminate = std::set_terminate(onTerminate);
}

}  // namespace

TerminalSession::TerminalSession(int inputFd, int outputFd) {
  if (!isTerminal(inputFd) || !isTerminal(outputFd)) {
    error_ = "standard input and output must be a terminal";
    return;
  }
  if (!keepTerminalSettings(inputFd)) {
    error_ = std::string("cannot read the terminal settings: ") + std::strerror(errno);
    return;
  }
  savedOutputFd = outputFd;
  state.store(kTaken);
  holdEndSignals(true);
  installHandlers();
  if (!setRawInput()) {
    error_ = std::string("cannot set the terminal to raw input: ") + std::strerror(errno);
    state.store(kFree);
    holdEndSignals(false);
    return;
  }
  writeBytes(kPushTitle);
  writeBytes(kTakeOverBytes);
}

TerminalSession::~TerminalSession() { restore(); }

void TerminalSession::restore() noexcept {
  const int was = state.exchange(kFree);
  if (was == kFree) return;
  holdEndSignals(false);      // from here on an end signal ends the process at once
  if (was != kTaken) return;  // given back already
  writeBytes(kRestoreBytes);
  restoreTerminalSettings(false);
}

bool TerminalSession::takeResize() noexcept { return resized.exchange(false); }

bool TerminalSession::takeSuspendRequest() noexcept { return suspendRequested.exchange(false); }

bool TerminalSession::takeContinued() noexcept { return continued.exchange(false); }

void TerminalSession::suspend() noexcept {
  if (!stopsAllowed) return;
  int expected = kTaken;
  if (!state.compare_exchange_strong(expected, kSuspended)) return;
  writeBytes(kRestoreBytes);
  restoreTerminalSettings(true);
  stopProcessGroup(onSuspend);
  retake();
  continued.store(false);  // taken again here already
}

void TerminalSession::retake() noexcept {
  int expected = kSuspended;
  const bool given = state.compare_exchange_strong(expected, kTaken);
  if (!given && expected != kTaken) return;  // restored for good
  setRawInputAgain();
  if (given) writeBytes(kPushTitle);  // popped when given back
  writeBytes(kTakeOverBytes);
}

void TerminalSession::setTitle(std::string_view title) {
  if (state.load() != kTaken) return;
  std::string bytes = "\x1b]2;";
  bytes += title;
  bytes += '\a';
  writeAll(savedOutputFd, bytes);
}

int TerminalSession::endSignal() noexcept { return notedEndSignal(); }

void TerminalSession::dieBy(int signal) noexcept { dieBySignal(signal); }

}  // namespace orbits
