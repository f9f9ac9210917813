// A change of the pace or of the pause, told for a moment over the picture
// where the front-end has no title bar or status row to tell it in (full
// screen, a terminal just the screen's height).  Only the front-end draws
// it, in its own picture; the program's screen never holds it.
#pragma once

#include <chrono>
#include <string>

namespace orbits {

class PaceNotice {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kShownFor = std::chrono::milliseconds(1500);

  // `state` is what the title or the status row says of the pace now; a
  // change from the one seen last starts the notice (the first is where
  // the front-end starts, nothing to tell).
  void update(const std::string& state, Clock::time_point now);
  // Tells `text` from `now` on, for `shownFor`, whatever was seen before (a
  // screenshot saved).
  void show(const std::string& text, Clock::time_point now, Clock::duration shownFor = kShownFor);
  // The text to draw over the picture at `now`; empty when none.
  std::string text(Clock::time_point now) const;

 private:
  bool seen_ = false;
  std::string state_;
  Clock::time_point until_{};
};

}  // namespace orbits
