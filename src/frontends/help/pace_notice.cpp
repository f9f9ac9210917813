#include "frontends/help/pace_notice.h"

namespace orbits {

void PaceNotice::update(const std::string& state, Clock::time_point now) {
  if (seen_ && state == state_) return;
  if (seen_) until_ = now + kShownFor;
  seen_ = true;
  state_ = state;
}

void PaceNotice::show(const std::string& text, Clock::time_point now, Clock::duration shownFor) {
  seen_ = true;
  state_ = text;
  until_ = now + shownFor;
}

std::string PaceNotice::text(Clock::time_point now) const {
  return seen_ && now < until_ ? state_ : std::string();
}

}  // namespace orbits
