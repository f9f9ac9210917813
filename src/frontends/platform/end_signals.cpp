#include "frontends/platform/end_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace orbits {
namespace {

using Action = void (*)() noexcept;

std::atomic<Action> beforeDyingAction{nullptr};
std::atomic<Action> notedAction{nullptr};
std::atomic<bool> held{false};
std::atomic<int> noted{0};
static_assert(std::atomic<Action>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                  std::atomic<int>::is_always_lock_free,
              "used in signal handlers");

constexpr int kCoreSignals[] = {SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                SIGFPE,  SIGSEGV, SIGXCPU, SIGXFSZ, SIGSYS};

// Noted first, then `held` looked at: either the front-end, which lets go
// before it looks at the note, sees this signal, or this handler sees the
// front-end let go and ends the process itself.
void onEndSignal(int signal) {
  const int savedErrno = errno;
  int earlier = 0;
  // A broken pipe comes again with every write into it, and those writes
  // fail on their own: a repeated one is no second request to end.
  if (signal == SIGPIPE) noted.compare_exchange_strong(earlier, signal);
  else earlier = noted.exchange(signal);
  if (!held.load() || (earlier != 0 && signal != SIGPIPE)) dieBySignal(signal);
  if (earlier == 0)
    if (const Action action = notedAction.load()) action();
  errno = savedErrno;
}

void onCoreSignal(int signal) { dieBySignal(signal); }

void install(int signal, void (*handler)(int), int flags) {
  struct sigaction found {};
  if (sigaction(signal, nullptr, &found) != 0) return;
  if (found.sa_handler == SIG_IGN) return;  // ignored by whoever started us (nohup)
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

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

void installEndSignals(const EndSignalActions& actions) {
  beforeDyingAction.store(actions.beforeDying);
  notedAction.store(actions.noted);
  static bool endInstalled = false;
  static bool coreInstalled = false;
  if (!endInstalled) {
    endInstalled = true;
    // Interrupted writes go on: the transcript and the CSV lose nothing.
    for (const int signal : endSignals()) install(signal, onEndSignal, SA_RESTART);
    if (actions.quitEnds) install(SIGQUIT, onEndSignal, SA_RESTART);
  }
  if (actions.coreSignals && !coreInstalled) {
    coreInstalled = true;
    for (const int signal : kCoreSignals)
      if (signal != SIGQUIT || !actions.quitEnds) install(signal, onCoreSignal, SA_RESETHAND);
  }
}

void holdEndSignals(bool hold) noexcept { held.store(hold); }

int notedEndSignal() noexcept { return noted.load(); }

void dieBySignal(int signal) noexcept {
  if (const Action action = beforeDyingAction.load()) action();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);  // not reached: the default action of these signals ends the process
}

}  // namespace orbits
