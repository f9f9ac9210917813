#include "frontends/terminal/terminal_session.h"

#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "frontends/platform/end_signals.h"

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

struct termios savedTermios;
struct termios rawTermios;
int savedInputFd = -1;
int savedOutputFd = -1;
std::atomic<int> state{kFree};
std::atomic<bool> resized{false};
std::atomic<bool> suspendRequested{false};
std::atomic<bool> continued{false};
// Whoever started the program may have ignored SIGTSTP (no job control to
// continue it): then Ctrl+Z does nothing either.
bool stopsAllowed = true;
std::terminate_handler previousTerminate = nullptr;
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the restore runs in signal handlers");

template <std::size_t N>
void writeBytes(const char (&bytes)[N]) noexcept {
  writeAll(savedOutputFd, std::string_view(bytes, N - 1));
}

void onResize(int) { resized.store(true); }

// Stops the process group by SIGTSTP's own default action, then puts `handler` back.
void stopByDefault(void (*handler)(int)) noexcept {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, nullptr);
  sigset_t only;  // blocked while its own handler runs
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  // The whole group, as the terminal's Ctrl+Z would stop it (a wrapper too);
  // an orphaned group is not stopped at all, and goes on at once.
  kill(0, SIGTSTP);
  struct sigaction ours {};
  ours.sa_handler = handler;
  ours.sa_flags = SA_RESTART;
  sigemptyset(&ours.sa_mask);
  sigaction(SIGTSTP, &ours, nullptr);
}

// While the terminal is held the front-end gives it back in order, between
// two frames; else the stop is the default one.
void onSuspend(int) {
  const int savedErrno = errno;
  if (state.load() == kTaken) suspendRequested.store(true);
  else stopByDefault(onSuspend);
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
  const struct {
    int signal;
    void (*handler)(int);
  } handlers[] = {{SIGWINCH, onResize}, {SIGTSTP, onSuspend}, {SIGCONT, onContinue}};
  struct sigaction found {};
  if (sigaction(SIGTSTP, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) stopsAllowed = false;
  for (const auto& [signal, handler] : handlers) {
    if (signal == SIGTSTP && !stopsAllowed) continue;
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
  std::atexit(restoreAtExit);
  previousTerminate = std::set_terminate(onTerminate);
}

}  // namespace

TerminalSession::TerminalSession(int inputFd, int outputFd) {
  if (!isatty(inputFd) || !isatty(outputFd)) {
    error_ = "standard input and output must be a terminal";
    return;
  }
  struct termios found;
  if (tcgetattr(inputFd, &found) != 0) {
    error_ = std::string("cannot read the terminal settings: ") + std::strerror(errno);
    return;
  }
  savedTermios = found;
  savedInputFd = inputFd;
  savedOutputFd = outputFd;
  state.store(kTaken);
  holdEndSignals(true);
  installHandlers();

  struct termios raw = found;
  // Every key arrives as its bytes: no echo, no line editing, no signals
  // from Ctrl+C, no flow control by Ctrl+S / Ctrl+Q, CR left as CR.
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(inputFd, TCSANOW, &raw) != 0) {
    error_ = std::string("cannot set the terminal to raw input: ") + std::strerror(errno);
    state.store(kFree);
    holdEndSignals(false);
    return;
  }
  rawTermios = raw;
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
  tcsetattr(savedInputFd, TCSANOW, &savedTermios);
}

bool TerminalSession::takeResize() noexcept { return resized.exchange(false); }

bool TerminalSession::takeSuspendRequest() noexcept { return suspendRequested.exchange(false); }

bool TerminalSession::takeContinued() noexcept { return continued.exchange(false); }

void TerminalSession::suspend() noexcept {
  if (!stopsAllowed) return;
  int expected = kTaken;
  if (!state.compare_exchange_strong(expected, kSuspended)) return;
  writeBytes(kRestoreBytes);
  tcsetattr(savedInputFd, TCSADRAIN, &savedTermios);
  stopByDefault(onSuspend);
  retake();
  continued.store(false);  // taken again here already
}

void TerminalSession::retake() noexcept {
  int expected = kSuspended;
  const bool given = state.compare_exchange_strong(expected, kTaken);
  if (!given && expected != kTaken) return;  // restored for good
  tcsetattr(savedInputFd, TCSANOW, &rawTermios);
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

bool terminalSize(int fd, int& rows, int& columns) {
  struct winsize size {};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
  rows = size.ws_row;
  columns = size.ws_col;
  return true;
}

}  // namespace orbits
