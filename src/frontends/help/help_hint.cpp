#include "frontends/help/help_hint.h"

#include "frontends/help/screen_texts.h"

namespace orbits {

std::string HelpHint::text(const ScreenModel& screen, bool helpOpen, Clock::time_point now) {
  if (!started_) {
    first_ = questionOnScreen(screen);
    if (first_ == nullptr) return {};
    started_ = true;
    until_ = now + shownFor_;
  }
  if (now >= until_) return {};
  // The help found, or the question answered: no need to tell it.
  if (helpOpen || questionOnScreen(screen) != first_) until_ = now;
  return now < until_ ? kHelpInEnglish : std::string();
}

}  // namespace orbits
