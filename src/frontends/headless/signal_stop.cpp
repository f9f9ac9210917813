#include "frontends/headless/signal_stop.h"

#include <semaphore.h>

#include <cerrno>

#include "frontends/platform/end_signals.h"

namespace orbits {
namespace {

// Posted by the signal handler (sem_post is safe there) when an end signal
// is noted, and at the end of the run.
sem_t wake;

void postWake() noexcept { sem_post(&wake); }

}  // namespace

SignalStop::SignalStop(Pacer& pacer) : pacer_(pacer) {
  static const bool wakeReady = sem_init(&wake, 0, 0) == 0;
  // An unpaced run meets its next key poll within a step; a paced one may
  // be held for a long while, so a thread lets the pacer go.
  const bool paced = wakeReady && pacer.pace() > 0;
  installEndSignals(
      {.beforeDying = nullptr, .noted = paced ? postWake : nullptr, .coreSignals = false});
  holdEndSignals(true);
  if (paced) {
    releaser_ = std::thread([this] {
      while (sem_wait(&wake) != 0 && errno == EINTR) {
      }
      if (notedEndSignal() != 0) pacer_.release();
    });
  }
}

SignalStop::~SignalStop() {
  holdEndSignals(false);
  if (releaser_.joinable()) {
    sem_post(&wake);
    releaser_.join();
    while (sem_trywait(&wake) == 0) {
    }
  }
}

void SignalStop::settle() {
  holdEndSignals(false);
  if (const int signal = notedEndSignal()) dieBySignal(signal);
}

}  // namespace orbits
