// A count that a signal handler may raise: how a handler wakes a thread.
// It lives as long as the process (a handler may post to it at any time),
// so it is made once, as a static, and never destroyed.
#pragma once

#include <cstddef>

namespace orbits {

class Semaphore {
 public:
  Semaphore();
  Semaphore(const Semaphore&) = delete;
  Semaphore& operator=(const Semaphore&) = delete;

  // False when the system had none to give: then nothing may wait on it.
  bool ready() const { return ready_; }
  // Safe in a signal handler.
  void post() noexcept;
  // Until a post comes, through interruptions.
  void wait() noexcept;
  // Takes one post if there is one; false when none is left.
  bool tryTake() noexcept;

 private:
  alignas(std::max_align_t) unsigned char state_[64];
  bool ready_ = false;
};

}  // namespace orbits
