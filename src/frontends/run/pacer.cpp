#include "frontends/run/pacer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orbits {
namespace {

double keptPace(double stepsPerSecond) {
  if (stepsPerSecond > kHighestPace || !(stepsPerSecond > 0)) return kUnlimitedPace;
  return std::max(stepsPerSecond, kLowestPace);
}

}  // namespace

Pacer::Pacer(double stepsPerSecond) : pace_(keptPace(stepsPerSecond)), default_(pace_) {
  noteHold();
}

void Pacer::beforeKeyPoll() {
  if (unheld_) return;
  if (idle_) return idlingPoll();
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !paused_ || released_; });
  if (pace_ <= 0 || released_) return;
  const auto interval = this->interval();
  auto now = Clock::now();
  if (next_ < now - interval) next_ = now;  // after a pause or a slow step: no burst
  while (now < next_ && !released_ && !paused_) {
    changed_.wait_until(lock, next_);
    now = Clock::now();
  }
  // Let go early (released, or held again), the next poll starts afresh; so
  // the next poll's time never lies more than one interval ahead of now.
  if (released_ || paused_) return;
  next_ += interval;
}

void Pacer::idlingPoll() {
  // How long a held program idles before it looks at the pause again.
  constexpr double kPauseLook = 0.016;
  std::unique_lock lock(mutex_);
  while (paused_ && !released_) {
    lock.unlock();
    idle_(kPauseLook);
    lock.lock();
  }
  if (pace_ <= 0 || released_) return;
  const auto interval = this->interval();
  const auto catchUp =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kIdleCatchUp));
  auto now = Clock::now();
  if (next_ < now - std::max(interval, catchUp)) next_ = now;
  while (now < next_ && !released_ && !paused_) {
    const double left = std::chrono::duration<double>(next_ - now).count();
    lock.unlock();
    idle_(left);
    lock.lock();
    now = Clock::now();
  }
  if (released_ || paused_) return;
  next_ += interval;
}

double Pacer::pace() const {
  std::lock_guard lock(mutex_);
  return pace_;
}

void Pacer::changePace(double stepsPerSecond) {
  {
    std::lock_guard lock(mutex_);
    pace_ = keptPace(stepsPerSecond);
    next_ = Clock::now();
    noteHold();
  }
  changed_.notify_all();
}

void Pacer::setPace(double stepsPerSecond) {
  {
    std::lock_guard lock(mutex_);
    default_ = keptPace(stepsPerSecond);
    keyChanged_ = false;
  }
  changePace(stepsPerSecond);
}

void Pacer::slower() {
  const double p = pace();
  const double* below = std::lower_bound(std::begin(kPaceLadder), std::end(kPaceLadder), p);
  if (p > 0 && below == std::begin(kPaceLadder)) return;  // the slowest already
  {
    std::lock_guard lock(mutex_);
    keyChanged_ = true;
  }
  changePace(p <= 0 ? kHighestPace : *(below - 1));
}

void Pacer::faster() {
  const double p = pace();
  if (p <= 0) return;  // unlimited already
  const double* above = std::upper_bound(std::begin(kPaceLadder), std::end(kPaceLadder), p);
  {
    std::lock_guard lock(mutex_);
    keyChanged_ = true;
  }
  changePace(above == std::end(kPaceLadder) ? kUnlimitedPace : *above);
}

void Pacer::backToDefault() {
  double pace = 0;
  {
    std::lock_guard lock(mutex_);
    keyChanged_ = false;
    pace = default_;
  }
  changePace(pace);
}

void Pacer::changeDefault(double stepsPerSecond) {
  bool follow = false;
  {
    std::lock_guard lock(mutex_);
    default_ = keptPace(stepsPerSecond);
    follow = !keyChanged_;
  }
  if (follow) changePace(stepsPerSecond);
}

void Pacer::startingRun() {
  std::lock_guard lock(mutex_);
  if (pace_ > 0) next_ = Clock::now() + interval();
}

void Pacer::pause() {
  std::lock_guard lock(mutex_);
  paused_ = true;
  noteHold();
}

void Pacer::resume() {
  {
    std::lock_guard lock(mutex_);
    paused_ = false;
    next_ = Clock::now();
    noteHold();
  }
  changed_.notify_all();
}

bool Pacer::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void Pacer::release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
    noteHold();
  }
  changed_.notify_all();
}

void Pacer::togglePause() {
  if (paused()) resume();
  else pause();
}

std::string Pacer::paceState() const {
  return (paused() ? "paused, any key goes on - pace: " : "pace: ") + describe();
}

std::string Pacer::describe() const {
  const double p = pace();
  return p <= 0 ? "unlimited" : paceLabel(p);
}

std::string paceLabel(double stepsPerSecond) {
  char number[32];
  std::snprintf(number, sizeof number, "%.6g", stepsPerSecond);
  const std::string text = number;
  return text + (text == "1" ? " step/s" : " steps/s");
}

}  // namespace orbits
