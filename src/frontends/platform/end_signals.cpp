#include "frontends/platform/end_signals.h"

#include <atomic>
#include <cerrno>

#include "frontends/platform/signals.h"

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

// Noted first, then `held` looked at: either the front-end, which lets go
// before it looks at the note, sees this signal, or this handler sees the
// front-end let go and ends the process itself.
void onEndSignal(int signal) {
  const int savedErrno = errno;
  int earlier = 0;
  // A broken pipe comes again with every write into it, and those writes
  // fail on their own: a repeated one is no second request to end.
  const bool brokenPipe = signal == kBrokenPipeSignal;
  if (brokenPipe) noted.compare_exchange_strong(earlier, signal);
  else earlier = noted.exchange(signal);
  if (!held.load() || (earlier != 0 && !brokenPipe)) dieBySignal(signal);
  if (earlier == 0)
    if (const Action action = notedAction.load()) action();
  errno = savedErrno;
}

void onCoreSignal(int signal) { dieBySignal(signal); }

}  // namespace

void installEndSignals(const EndSignalActions& actions) {
  beforeDyingAction.store(actions.beforeDying);
  notedAction.store(actions.noted);
  static bool endInstalled = false;
  static bool coreInstalled = false;
  if (!endInstalled) {
    endInstalled = true;
    // Interrupted writes go on: the transcript and the CSV lose nothing.
    for (const int signal : endSignals()) catchSignal(signal, onEndSignal, SignalMode::kRestart);
    if (actions.quitEnds) catchSignal(kQuitSignal, onEndSignal, SignalMode::kRestart);
  }
  if (actions.coreSignals && !coreInstalled) {
    coreInstalled = true;
    for (const int signal : coreSignals())
      if (signal != kQuitSignal || !actions.quitEnds)
        catchSignal(signal, onCoreSignal, SignalMode::kOnce);
  }
}

void holdEndSignals(bool hold) noexcept { held.store(hold); }

int notedEndSignal() noexcept { return noted.load(); }

void dieBySignal(int signal) noexcept {
  if (const Action action = beforeDyingAction.load()) action();
  dieByDefaultAction(signal);
}

}  // namespace orbits
