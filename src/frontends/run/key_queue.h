// The keyboard port of the interactive front-ends: keys and the stop request
// arrive from the front-end's thread, the program takes them from its own.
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
  // Front-end side.
  void pushKey(std::string key);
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
  bool closed_ = false;
};

}  // namespace orbits
