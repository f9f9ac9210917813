#include "frontends/platform/signals.h"

#include <pthread.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX sigaction
#include <unistd.h>

namespace orbits {

const int kQuitSignal = SIGQUIT;
const int kBrokenPipeSignal = SIGPIPE;
const int kStopSignal = SIGTSTP;
const int kContinueSignal = SIGCONT;
const int kResizeSignal = SIGWINCH;

namespace {

void setAction(int signal, SignalHandler handler, int flags) noexcept {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// A handler blocks its own signal while it runs; dying or stopping by it
// from there needs it let through.
void unblock(int signal) noexcept {
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
}

}  // namespace

bool catchSignal(int signal, SignalHandler handler, SignalMode mode, bool evenIfIgnored) {
  if (!evenIfIgnored) {
    struct sigaction found {};
    if (sigaction(signal, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) return false;
  }
  setAction(signal, handler, mode == SignalMode::kOnce ? SA_RESETHAND : SA_RESTART);
  return true;
}

bool signalIgnored(int signal) {
  struct sigaction found {};
  return sigaction(signal, nullptr, &found) == 0 && found.sa_handler == SIG_IGN;
}

const std::vector<int>& endSignals() {
  static const std::vector<int> signals = [] {
    std::vector<int> list = {SIGHUP,  SIGINT,  SIGPIPE, SIGALRM, SIGTERM,
                             SIGUSR1, SIGUSR2, SIGIO,   SIGPROF, SIGVTALRM};
#ifdef SIGSTKFLT
    list.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
    list.push_back(SIGPWR);
#endif
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) list.push_back(signal);
    return list;
  }();
  return signals;
}

const std::vector<int>& coreSignals() {
  static const std::vector<int> signals = {SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                           SIGFPE,  SIGSEGV, SIGXCPU, SIGXFSZ, SIGSYS};
  return signals;
}

void dieByDefaultAction(int signal) noexcept {
  setAction(signal, SIG_DFL, 0);
  unblock(signal);
  raise(signal);
  _exit(128 + signal);  // not reached: the default action of these signals ends the process
}

void stopProcessGroup(SignalHandler handler) noexcept {
  setAction(SIGTSTP, SIG_DFL, 0);
  unblock(SIGTSTP);
  // The whole group, as the terminal's Ctrl+Z would stop it (a wrapper too).
  kill(0, SIGTSTP);
  setAction(SIGTSTP, handler, SA_RESTART);
}

}  // namespace orbits
