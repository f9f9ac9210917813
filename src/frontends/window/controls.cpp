#include "frontends/window/controls.h"

namespace orbits {

void WindowControls::keyPress(const WindowKey& mapped, SDL_Scancode scancode, bool repeat) {
  switch (mapped.action) {
    case WindowAction::kSlower: pacer_.slower(); return;
    case WindowAction::kFaster: pacer_.faster(); return;
    case WindowAction::kPause:
      if (!repeat) pacer_.togglePause();  // Pause again is the next key
      return;
    case WindowAction::kKeyHelp:
      if (repeat) return;
      help_.pressF1();
      return;
    case WindowAction::kProgramKey:
    case WindowAction::kNone: break;
    default: return;
  }
  if (modifierOnly(scancode)) return;
  // A key held down repeats: the repeats of a swallowed key go with it.
  if (repeat && scancode == swallowing_) return;
  swallowing_ = SDL_SCANCODE_UNKNOWN;
  if (swallow()) swallowing_ = scancode;
  else if (mapped.action == WindowAction::kProgramKey) keys_.pushKey(mapped.key);
}

void WindowControls::textInput(std::string_view utf8) {
  if (swallowing_ != SDL_SCANCODE_UNKNOWN) return;
  // Text without a key press before it (an input method) counts as a key.
  if (swallow()) return;
  for (std::string& key : mapTextInput(utf8)) keys_.pushKey(std::move(key));
}

void WindowControls::keyRelease(SDL_Scancode scancode) {
  if (scancode == swallowing_) swallowing_ = SDL_SCANCODE_UNKNOWN;
}

bool WindowControls::swallow() {
  if (help_.shown()) {
    help_.close();
    return true;
  }
  if (pacer_.paused()) {
    pacer_.resume();
    return true;
  }
  return false;
}

std::string WindowControls::paceState() const { return pacer_.paceState(); }

std::string WindowControls::title() const { return "orbits - " + paceState() + " - F1: keys"; }

}  // namespace orbits
