// What a key pressed in the window is: a key for the program, one of the
// window's own, or another key press (Shift, Ctrl, Alt and the like alone
// are none).  Keys with a character come as text input; key presses give
// the keys without one.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "frontends/run/frontend_keys.h"

namespace orbits {

struct WindowKey {
  FrontendKey key = FrontendKey::kNone;
  std::string programKey;  // for kProgram: one character, or 0 and a scan code
};

WindowKey mapKeyPress(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers);

// Text input (UTF-8) as program keys in code page 866, one per character;
// characters the code page lacks are dropped.
std::vector<std::string> mapTextInput(std::string_view utf8);

}  // namespace orbits
