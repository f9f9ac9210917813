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

  // The hint to draw at `now` over `screen`: from the first time the screen
  // shows a question, while it shows that question, for kShownFor at most
  // and until the help is opened (`helpOpen`); empty otherwise, and ever
  // after.
  std::string text(const ScreenModel& screen, bool helpOpen, Clock::time_point now);

 private:
  bool started_ = false;
  const ScreenQuestion* first_ = nullptr;
  Clock::time_point until_{};
};

}  // namespace orbits
