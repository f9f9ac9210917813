#include "console/beep.h"

#include <chrono>

namespace orbits {

ToneQueue::ToneQueue(SpeakerPort* speaker)
    // A speaker that keeps no time (headless) neither plays nor waits.
    : speaker_(speaker != nullptr && speaker->keepsTime() ? speaker : nullptr) {}

ToneQueue::~ToneQueue() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  if (player_.joinable()) player_.join();
}

void ToneQueue::push(double frequencyHz, double seconds) {
  if (speaker_ == nullptr) return;
  std::unique_lock lock(mutex_);
  // The player starts with the first tone: a program that never beeps runs
  // no second thread.
  if (!player_.joinable()) player_ = std::thread([this] { play(); });
  changed_.wait(lock, [&] { return waiting_.size() < kToneQueueLength || closing_; });
  if (closing_) return;
  waiting_.push_back(Tone{frequencyHz, seconds});
  lock.unlock();
  changed_.notify_all();
}

void ToneQueue::waitUntilQuiet() {
  if (speaker_ == nullptr) return;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return (waiting_.empty() && !sounding_) || closing_; });
  lock.unlock();
  speaker_->silence();
}

void ToneQueue::cut() {
  if (speaker_ == nullptr) return;
  {
    std::lock_guard lock(mutex_);
    waiting_.clear();
    cutting_ = sounding_;
  }
  changed_.notify_all();
  waitUntilQuiet();
}

void ToneQueue::play() {
  using Clock = std::chrono::steady_clock;
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return !waiting_.empty() || closing_; });
    if (closing_) break;
    const Tone tone = waiting_.front();
    waiting_.pop_front();
    sounding_ = true;
    lock.unlock();
    changed_.notify_all();  // a place in the queue is free
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(tone.seconds));
    speaker_->startTone(tone.frequencyHz, tone.seconds);
    lock.lock();
    // The tone's length, cut short only by cut() or when the queue is torn down.
    changed_.wait_until(lock, end, [&] { return closing_ || cutting_; });
    cutting_ = false;
    if (waiting_.empty()) {
      lock.unlock();
      speaker_->silence();
      lock.lock();
    }
    sounding_ = false;
    changed_.notify_all();
  }
  lock.unlock();
  speaker_->silence();
}

}  // namespace orbits
