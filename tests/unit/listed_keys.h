// A keyboard for tests: it hands out the keys of a list, one per take; when
// the list is used up, or the stop request is raised, no key can come.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "machine/machine.h"

namespace orbits::testing {

class ListedKeys : public KeyboardPort {
 public:
  ListedKeys() = default;
  explicit ListedKeys(const std::vector<std::string>& list) : keys(list.begin(), list.end()) {}

  bool keyWaiting() override { return !keys.empty(); }
  std::string takeKey() override {
    std::string key = keys.front();
    keys.pop_front();
    return key;
  }
  bool stopRequested() override { return stop; }
  bool waitForKey() override { return !keys.empty() && !stop; }

  std::deque<std::string> keys;
  bool stop = false;
};

}  // namespace orbits::testing
