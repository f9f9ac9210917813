#include "frontends/terminal/terminal_session.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "frontends/common/end_signals.h"

namespace orbits {
namespace {

// Alternate screen, autowrap off, cursor hidden, light grey on black, clear.
constexpr char kTakeOverBytes[] = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0;37;40m\x1b[2J\x1b[H";
// SGR reset, autowrap on, cursor visible, main screen.
constexpr char kRestoreBytes[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

struct termios savedTermios;
int savedInputFd = -1;
int savedOutputFd = -1;
std::atomic<bool> taken{false};
std::atomic<bool> resized{false};
std::terminate_handler previousTerminate = nullptr;
static_assert(std::atomic<bool>::is_always_lock_free, "the restore runs in signal handlers");

void onResize(int) { resized.store(true); }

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
  installEndSignals({.beforeDying = TerminalSession::restore, .noted = nullptr, .coreSignals = true});
  struct sigaction resize {};
  resize.sa_handler = onResize;
  resize.sa_flags = SA_RESTART;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, nullptr);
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
  taken.store(true);
  holdEndSignals(true);
  installHandlers();

  struct termios raw = found;
  // Every key arrives as its bytes: no echo, no line editing, no signals
  // from Ctrl+C, no flow control by Ctrl+S / Ctrl+Q, CR left as CR.
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(inputFd, TCSANOW, &raw) != 0) {
    error_ = std::string("cannot set the terminal to raw input: ") + std::strerror(errno);
    taken.store(false);
    holdEndSignals(false);
    return;
  }
  writeAll(outputFd, std::string_view(kTakeOverBytes, sizeof kTakeOverBytes - 1));
}

TerminalSession::~TerminalSession() { restore(); }

void TerminalSession::restore() noexcept {
  if (!taken.exchange(false)) return;
  holdEndSignals(false);  // from here on an end signal ends the process at once
  writeAll(savedOutputFd, std::string_view(kRestoreBytes, sizeof kRestoreBytes - 1));
  tcsetattr(savedInputFd, TCSANOW, &savedTermios);
}

bool TerminalSession::takeResize() noexcept { return resized.exchange(false); }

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
