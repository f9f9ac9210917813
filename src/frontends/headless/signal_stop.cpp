#include "frontends/headless/signal_stop.h"

#include "frontends/platform/end_signals.h"
#include "frontends/platform/semaphore.h"

namespace orbits {
namespace {

// Posted by the signal handler when an end signal is noted, and at the end
// of the run.
Semaphore wake;

void postWake() noexcept { wake.post(); }

}  // namespace

SignalStop::SignalStop(Pacer& pacer) : pacer_(pacer) {
  // An unpaced run meets its next key poll within a step; a paced one may
  // be held for a long while, so a thread lets the pacer go.
  const bool paced = wake.ready() && pacer.pace() > 0;
  installEndSignals(
      {.beforeDying = nullptr, .noted = paced ? postWake : nullptr, .coreSignals = false});
  holdEndSignals(true);
  if (paced) {
    releaser_ = std::thread([this] {
      wake.wait();
      if (notedEndSignal() != 0) pacer_.release();
    });
  }
}

SignalStop::~SignalStop() {
  holdEndSignals(false);
  if (releaser_.joinable()) {
    wake.post();
    releaser_.join();
    while (wake.tryTake()) {
    }
  }
}

void SignalStop::settle() {
  holdEndSignals(false);
  if (const int signal = notedEndSignal()) dieBySignal(signal);
}

}  // namespace orbits
