#include "frontends/help/help_hint.h"

#include "frontends/help/screen_texts.h"

namespace orbits {

std::string HelpHint::text(const ScreenModel& screen, bool helpOpen, Clock::time_point now) {
  if (!started_ && questionOnScreen(screen) != nullptr) {
    started_ = true;
    until_ = now + kShownFor;
  }
  if (helpOpen) until_ = Clock::time_point{};  // the help is found: no need to tell it
  return started_ && now < until_ ? kHelpHint : std::string();
}

}  // namespace orbits
