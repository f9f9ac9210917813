// The hint that F1 tells the program's questions in English: in the
// front-ends' titles and status rows always, and once over the picture at
// the first question, in the front-end's own space (never on the program's
// screen).
#pragma once

#include <chrono>
#include <string>

#include "frontends/help/english_hint.h"
#include "frontends/help/screen_texts.h"
#include "machine/machine.h"

namespace orbits {

class HelpHint {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kShownFor = std::chrono::seconds(6);
  // Where the hint stands beside the picture, covering nothing (the page):
  // until the question is answered.
  static constexpr auto kUntilAnswered = std::chrono::hours(24 * 365 * 100);

  explicit HelpHint(Clock::duration shownFor = kShownFor) : shownFor_(shownFor) {}

  // The hint to draw at `now` over `screen`: from the first time the screen
  // shows a question, while it shows that question, for `shownFor` at most
  // and until the help is opened (`helpOpen`); empty otherwise, and ever
  // after.
  std::string text(const ScreenModel& screen, bool helpOpen, Clock::time_point now);

 private:
  Clock::duration shownFor_;
  bool started_ = false;
  const ScreenQuestion* first_ = nullptr;
  Clock::time_point until_{};
};

}  // namespace orbits
