// The program's side of a pacer in tests: one key poll, on its own thread.
// A poll still held when the test fails is let go, so that the test ends
// instead of hanging.
#pragma once

#include <chrono>
#include <future>

#include "frontends/run/pacer.h"

namespace orbits {

class KeyPoll {
 public:
  explicit KeyPoll(Pacer& pacer)
      : pacer_(pacer), done_(std::async(std::launch::async, [&pacer] { pacer.beforeKeyPoll(); })) {}
  ~KeyPoll() { pacer_.release(); }
  bool returnsWithin(std::chrono::milliseconds wait) {
    return done_.wait_for(wait) == std::future_status::ready;
  }

 private:
  Pacer& pacer_;
  std::future<void> done_;
};

}  // namespace orbits
