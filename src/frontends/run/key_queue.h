// The keyboard port of the interactive front-ends: keys and the stop request
// arrive from the front-end's thread, the program takes them from its own.
// Like a keyboard's buffer it holds a few keys only: a key typed (or pasted)
// while it is full is dropped, so that a key typed after a long paste is
// taken within moments, and the memory stays bounded.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "machine/machine.h"

namespace orbits {

class KeyQueue : public KeyboardPort {
 public:
  // Typed keys it holds at most: an answer line fits, and at the watching
  // pace a full buffer is taken in a tenth of a second.
  static constexpr std::size_t kCapacity = 32;

  // Front-end side.
  // A typed key; false when the buffer is full and the key is dropped.
  bool pushKey(std::string key);
  // A key the front-end itself presses (the space bar of --steps, the key
  // that makes the run look at a stop request): never dropped.
  void pushOwnKey(std::string key);
  // Typed keys dropped since the last call (for the front-end's notice).
  std::size_t takeDropped() { return dropped_.exchange(0); }
  void requestStop();
  // No key will ever come again (the front-end is closing).
  void close();

  // Program side.
  bool keyWaiting() override;
  std::string takeKey() override;
  bool stopRequested() override;
  bool waitForKey() override;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> keys_;
  // Changed under the mutex; read without it by the program's looks at the
  // keys and the stop request, several a step.
  std::atomic<std::size_t> waiting_{0};
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> dropped_{0};
  bool closed_ = false;
};

}  // namespace orbits
