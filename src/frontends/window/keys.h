// What a key pressed in the window means: a key for the program, the stop
// request, or one of the window's own keys.  Keys with a character come as
// text input; key presses give the keys without one.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace orbits {

enum class WindowAction {
  kNone,              // not a key of its own (its character comes as text input)
  kProgramKey,        // `key` goes to the program
  kStopRequest,       // Ctrl+Break or Ctrl+C
  kToggleFullScreen,  // Alt+Enter or F11
  kScreenshot,        // F12
  kSlower,            // Ctrl+F11: half the pace
  kFaster,            // Ctrl+F12: twice the pace
  kPause,             // Pause (without Ctrl: that is Ctrl+Break)
  kKeyHelp,           // F1: the key list over the picture
};

struct WindowKey {
  WindowAction action = WindowAction::kNone;
  std::string key;  // for kProgramKey: one character, or 0 and a scan code
};

WindowKey mapKeyPress(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers);

// Shift, Ctrl, Alt and the like pressed alone: no key by themselves.
bool modifierOnly(SDL_Scancode scancode);

// Text input (UTF-8) as program keys in code page 866, one per character;
// characters the code page lacks are dropped.
std::vector<std::string> mapTextInput(std::string_view utf8);

}  // namespace orbits
