#include "frontends/run/key_queue.h"

namespace orbits {

bool KeyQueue::pushKey(std::string key) {
  {
    std::lock_guard lock(mutex_);
    if (keys_.size() >= kCapacity) {
      ++dropped_;
      return false;
    }
    keys_.push_back(std::move(key));
    waiting_ = keys_.size();
  }
  changed_.notify_all();
  return true;
}

void KeyQueue::pushOwnKey(std::string key) {
  {
    std::lock_guard lock(mutex_);
    keys_.push_back(std::move(key));
    waiting_ = keys_.size();
  }
  changed_.notify_all();
}

void KeyQueue::requestStop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
}

void KeyQueue::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

bool KeyQueue::keyWaiting() { return waiting_ > 0; }

std::string KeyQueue::takeKey() {
  std::lock_guard lock(mutex_);
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  waiting_ = keys_.size();
  return key;
}

bool KeyQueue::stopRequested() { return stop_; }

bool KeyQueue::waitForKey() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !keys_.empty() || stop_ || closed_; });
  return !keys_.empty() && !stop_;
}

}  // namespace orbits
