#include "console/beep.h"

#include <chrono>

namespace orbits {

ToneQueue::ToneQueue(SpeakerPort* speaker)
    // A speaker that keeps no time (headless) neither plays nor waits.
    : speaker_(speaker != nullptr && speaker->keepsTime() ? speaker : nullptr) {}

#ifdef ORBITS_SINGLE_THREAD
// No second thread: each tone goes to the speaker at once, to sound after
// the one before it; the queue is the tones that have not yet ended.

ToneQueue::~ToneQueue() = default;

void ToneQueue::push(double frequencyHz, double seconds) {
  if (speaker_ == nullptr) return;
  using Clock = std::chrono::steady_clock;
  const auto drop = [this] {
    const auto now = Clock::now();
    while (!ends_.empty() && ends_.front() <= now) ends_.pop_front();
    return now;
  };
  // 32 waiting and one sounding: wait for the sounding one to end.
  for (auto now = drop(); ends_.size() > kToneQueueLength; now = drop())
    speaker_->wait(std::chrono::duration<double>(ends_.front() - now).count());
  const auto start = ends_.empty() ? Clock::now() : ends_.back();
  ends_.push_back(
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
  speaker_->startTone(frequencyHz, seconds);
}

void ToneQueue::waitUntilQuiet() {
  if (speaker_ == nullptr) return;
  for (auto now = std::chrono::steady_clock::now(); !ends_.empty() && now < ends_.back();
       now = std::chrono::steady_clock::now())
    speaker_->wait(std::chrono::duration<double>(ends_.back() - now).count());
  ends_.clear();
  speaker_->silence();
}

void ToneQueue::cut() {
  if (speaker_ == nullptr) return;
  ends_.clear();
  speaker_->silence();
}

#else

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

#endif

}  // namespace orbits
