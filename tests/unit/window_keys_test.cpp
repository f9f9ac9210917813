// links: orbits_window
// Keys pressed in the window: what reaches the program, what raises the stop
// request and what the window keeps for itself.
#include <gtest/gtest.h>

#include "frontends/window/keys.h"
#include "machine/machine.h"

namespace orbits {
namespace {

struct PressCase {
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  Uint16 modifiers;
  WindowAction action;
  std::string key;
};

TEST(WindowKeys, KeyPresses) {
  using keys::charKey;
  using keys::scanKey;
  const PressCase cases[] = {
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, WindowAction::kProgramKey,
       charKey(13)},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, WindowAction::kProgramKey,
       charKey(13)},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, WindowAction::kProgramKey,
       charKey(8)},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, WindowAction::kProgramKey, charKey(27)},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, WindowAction::kProgramKey, charKey(9)},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, WindowAction::kProgramKey, scanKey(72)},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, WindowAction::kProgramKey, scanKey(75)},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, WindowAction::kProgramKey, scanKey(77)},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, WindowAction::kProgramKey, scanKey(80)},
      {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, WindowAction::kProgramKey,
       scanKey(83)},
      {"F1 is the window's key list", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, WindowAction::kKeyHelp,
       ""},
      {"F2", SDL_SCANCODE_F2, SDLK_F2, KMOD_NONE, WindowAction::kProgramKey, scanKey(60)},
      {"F5", SDL_SCANCODE_F5, SDLK_F5, KMOD_NONE, WindowAction::kProgramKey, scanKey(63)},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, WindowAction::kProgramKey, scanKey(68)},
      {"F11 is the window's", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE,
       WindowAction::kToggleFullScreen, ""},
      {"Alt+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, WindowAction::kToggleFullScreen,
       ""},
      {"F12 is the window's", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, WindowAction::kScreenshot, ""},
      {"Ctrl+F11: slower", SDL_SCANCODE_F11, SDLK_F11, KMOD_LCTRL, WindowAction::kSlower, ""},
      {"Ctrl+F12: faster", SDL_SCANCODE_F12, SDLK_F12, KMOD_RCTRL, WindowAction::kFaster, ""},
      {"Ctrl+Alt+F12: faster", SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL | KMOD_LALT,
       WindowAction::kFaster, ""},
      {"Ctrl+Break", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, WindowAction::kStopRequest, ""},
      {"Ctrl+C", SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL, WindowAction::kStopRequest, ""},
      {"Ctrl+C, letters not Latin", SDL_SCANCODE_C, 0x441, KMOD_LCTRL, WindowAction::kStopRequest,
       ""},
      {"Ctrl+C by letter elsewhere", SDL_SCANCODE_I, SDLK_c, KMOD_LCTRL, WindowAction::kStopRequest,
       ""},
      {"Ctrl+J on the C place", SDL_SCANCODE_C, SDLK_j, KMOD_LCTRL, WindowAction::kProgramKey,
       charKey(10)},
      {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, WindowAction::kProgramKey, charKey(1)},
      {"Ctrl+S", SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL, WindowAction::kProgramKey, charKey(19)},
      {"Pause alone", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, WindowAction::kPause, ""},
      {"Shift+Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LSHIFT, WindowAction::kPause, ""},
      {"letter: text input", SDL_SCANCODE_C, SDLK_c, KMOD_NONE, WindowAction::kNone, ""},
      {"space: text input", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, WindowAction::kNone, ""},
      {"comma: text input", SDL_SCANCODE_COMMA, SDLK_COMMA, KMOD_NONE, WindowAction::kNone, ""},
      {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, WindowAction::kNone, ""},
  };
  for (const PressCase& c : cases) {
    const WindowKey got = mapKeyPress(c.scancode, c.keycode, c.modifiers);
    EXPECT_EQ(got.action, c.action) << c.name;
    EXPECT_EQ(got.key, c.key) << c.name;
  }
}

TEST(WindowKeys, TextInputBecomesCodePage866) {
  struct Case {
    const char* utf8;
    std::vector<std::string> keys;
  } const cases[] = {
      {",", {","}},
      {" ", {" "}},
      {"1.5E3", {"1", ".", "5", "E", "3"}},
      {"Д", {"\x84"}},
      {"дЯё", {"\xA4", "\x9F", "\xF1"}},
      {"€a", {"a"}},  // no code page 866 character: dropped
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(mapTextInput(c.utf8), c.keys) << c.utf8;
}

}  // namespace
}  // namespace orbits
