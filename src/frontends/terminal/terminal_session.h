// The terminal while the program runs: raw input, the alternate screen, the
// hidden cursor, the title (the terminal's own saved on its title stack).
// One owner holds the state it found and puts it back on every way out: the
// session's end, exit, std::terminate and the fatal signals, all through the
// same restore, which is safe in a signal handler.  Ctrl+Z and SIGTSTP give
// the terminal back while the process is stopped; SIGCONT (`fg`, also after
// SIGSTOP) takes it again.
// The end signals (SIGTERM, SIGHUP, SIGINT, SIGPIPE, SIGUSR1, ...) only note
// themselves while the terminal is held, so that the front-end can end the
// program in order first; the core-dumping ones restore and die at once.
#pragma once

#include <string>
#include <string_view>

namespace orbits {

class TerminalSession {
 public:
  // Takes the terminal on `inputFd` / `outputFd` over.  On failure `error`
  // says why and the terminal is left as it was.
  TerminalSession(int inputFd, int outputFd);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  bool active() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Puts the terminal back as it was found: SGR reset, autowrap on, cursor
  // visible, main screen, the saved termios.  Idempotent; async-signal-safe.
  static void restore() noexcept;
  // Whether the window size changed since the last call.
  static bool takeResize() noexcept;
  // Whether SIGTSTP came since the last call.
  static bool takeSuspendRequest() noexcept;
  // Whether the process went on after a stop (SIGCONT) since the last call.
  static bool takeContinued() noexcept;
  // Puts the terminal back as it was found, stops the process group as the
  // terminal's Ctrl+Z would, and once continued takes the terminal again.
  // The end signals stay held meanwhile.  Nothing where SIGTSTP was ignored
  // when the program started.
  static void suspend() noexcept;
  // Takes the terminal again as at the start (raw input, alternate screen,
  // cleared): after a stop whoever ran meanwhile may have changed it.
  static void retake() noexcept;
  // Sets the terminal's title.
  static void setTitle(std::string_view title);
  // The end signal noted so far; 0 when none came.  A second one, or one
  // after the restore, ends the process at once.
  static int endSignal() noexcept;
  // Restores the terminal and ends the process by `signal`.
  [[noreturn]] static void dieBy(int signal) noexcept;

 private:
  std::string error_;
};

}  // namespace orbits
