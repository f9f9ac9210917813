#include "frontends/run/key_controls.h"

#include "frontends/run/session.h"

namespace orbits {

KeyAction KeyControls::press(const KeyPress& press, const std::vector<std::string>& programKeys) {
  state_.helpPage = help_.page();
  state_.helpPages = helpPages_;
  state_.held = pacer_.paused();
  const KeyDecision decision = decideKey(state_, press);
  state_.swallowed = decision.swallowed;
  switch (decision.action) {
    case KeyAction::kProgram:
      for (const std::string& key : programKeys) keys_.pushKey(key);
      break;
    case KeyAction::kSlower: pacer_.slower(); break;
    case KeyAction::kFaster: pacer_.faster(); break;
    case KeyAction::kDefaultPace: pacer_.backToDefault(); break;
    case KeyAction::kHold: pacer_.pause(); break;
    case KeyAction::kResume: pacer_.resume(); break;
    case KeyAction::kHelpNextPage: help_.pressF1(); break;
    case KeyAction::kHelpClose: help_.close(); break;
    case KeyAction::kPalette:
      palette_ = palette_ == PaletteChoice::kFaithful ? PaletteChoice::kContrast
                                                      : PaletteChoice::kFaithful;
      break;
    case KeyAction::kStop: stop(); break;
    default: break;  // the front-end's own
  }
  return decision.action;
}

void KeyControls::stop() {
  if (stopped_) return;
  stopped_ = true;
  raiseStopRequest(keys_, pacer_);
}

}  // namespace orbits
