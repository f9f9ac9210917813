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

Pacer::Pacer(double stepsPerSecond) : pace_(keptPace(stepsPerSecond)) { noteHold(); }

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
    cameDownFrom_.clear();
  }
  changePace(stepsPerSecond);
}

void Pacer::slower() {
  const double p = pace();
  const double next = p <= 0 ? kHighestPace / 2 : std::max(p / 2, kSlowestKeyPace);
  if (next == p) return;  // at the slowest already: nothing to come back to
  {
    std::lock_guard lock(mutex_);
    cameDownFrom_.push_back(p);
  }
  changePace(next);
}

void Pacer::faster() {
  double next = 0;
  {
    std::lock_guard lock(mutex_);
    if (!cameDownFrom_.empty()) {
      next = cameDownFrom_.back();
      cameDownFrom_.pop_back();
    } else {
      next = pace_ <= 0 ? kUnlimitedPace : pace_ * 2;
    }
  }
  changePace(next);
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
