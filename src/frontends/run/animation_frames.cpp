#include "frontends/run/animation_frames.h"

#include <mutex>

namespace orbits {

void AnimationFrames::atKey() {
  if (!running_ && machine_) take(false);
}

void AnimationFrames::runStarting(const Simulation&) { running_ = true; }

void AnimationFrames::afterRunStep(std::int64_t step, const Simulation&) {
  // Every one, changed or not: a still screen lengthens the frame before.
  if (machine_ && step % every_ == 0) take(true);
}

void AnimationFrames::take(bool always) {
  // The program's own thread, between its drawings: the lock only keeps
  // the front-end's copy out meanwhile (or is held already by the step).
  ScreenLock lock(*machine_);
  if (!always && taken_ && machine_->screen.generation == generation_) return;
  taken_ = true;
  generation_ = machine_->screen.generation;
  gif_.addFrame(machine_->screen);
}

void AnimationFrames::finish() {
  if (!machine_) return;
  // The program has ended, or is given up on: its thread may still draw.
  std::lock_guard lock(machine_->mutex);
  gif_.finish(machine_->screen);
}

}  // namespace orbits
