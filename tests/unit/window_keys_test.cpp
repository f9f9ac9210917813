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
  FrontendKey key;
  std::string programKey;
};

TEST(WindowKeys, KeyPresses) {
  using keys::charKey;
  using keys::scanKey;
  const PressCase cases[] = {
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, FrontendKey::kProgram, charKey(13)},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, FrontendKey::kProgram,
       charKey(13)},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, FrontendKey::kProgram,
       charKey(8)},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, FrontendKey::kProgram, charKey(27)},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, FrontendKey::kProgram, charKey(9)},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, FrontendKey::kProgram, scanKey(72)},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, FrontendKey::kProgram, scanKey(75)},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, FrontendKey::kProgram, scanKey(77)},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, FrontendKey::kProgram, scanKey(80)},
      {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, FrontendKey::kProgram, scanKey(83)},
      {"F1 is the window's key list", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, FrontendKey::kHelp, ""},
      {"F2", SDL_SCANCODE_F2, SDLK_F2, KMOD_NONE, FrontendKey::kProgram, scanKey(60)},
      {"F5", SDL_SCANCODE_F5, SDLK_F5, KMOD_NONE, FrontendKey::kProgram, scanKey(63)},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, FrontendKey::kProgram, scanKey(68)},
      {"F11 is the window's", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, FrontendKey::kFullScreen, ""},
      {"Alt+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, FrontendKey::kFullScreen, ""},
      {"F12 is the window's", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, FrontendKey::kScreenshot, ""},
      {"Ctrl+F11: slower", SDL_SCANCODE_F11, SDLK_F11, KMOD_LCTRL, FrontendKey::kSlower, ""},
      {"Ctrl+F12: faster", SDL_SCANCODE_F12, SDLK_F12, KMOD_RCTRL, FrontendKey::kFaster, ""},
      {"Ctrl+F10: the default pace", SDL_SCANCODE_F10, SDLK_F10, KMOD_RCTRL,
       FrontendKey::kDefaultPace, ""},
      {"Ctrl+F9: the palette", SDL_SCANCODE_F9, SDLK_F9, KMOD_LCTRL, FrontendKey::kPalette, ""},
      {"F9 alone", SDL_SCANCODE_F9, SDLK_F9, KMOD_NONE, FrontendKey::kProgram, scanKey(67)},
      {"Ctrl+Alt+F12: faster", SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL | KMOD_LALT,
       FrontendKey::kFaster, ""},
      {"Ctrl+Break", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, FrontendKey::kStop, ""},
      {"Ctrl+C", SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL, FrontendKey::kStop, ""},
      {"Ctrl+C, letters not Latin", SDL_SCANCODE_C, 0x441, KMOD_LCTRL, FrontendKey::kStop, ""},
      {"Ctrl+C by letter elsewhere", SDL_SCANCODE_I, SDLK_c, KMOD_LCTRL, FrontendKey::kStop, ""},
      {"Ctrl+J on the C place", SDL_SCANCODE_C, SDLK_j, KMOD_LCTRL, FrontendKey::kProgram,
       charKey(10)},
      {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, FrontendKey::kProgram, charKey(1)},
      {"Ctrl+S", SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL, FrontendKey::kProgram, charKey(19)},
      {"Pause alone", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, FrontendKey::kPauseToggle, ""},
      {"Shift+Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LSHIFT, FrontendKey::kPauseToggle, ""},
      {"letter: text input", SDL_SCANCODE_C, SDLK_c, KMOD_NONE, FrontendKey::kOther, ""},
      {"space: text input", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, FrontendKey::kOther, ""},
      {"comma: text input", SDL_SCANCODE_COMMA, SDLK_COMMA, KMOD_NONE, FrontendKey::kOther, ""},
      {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, FrontendKey::kNone, ""},
  };
  for (const PressCase& c : cases) {
    const WindowKey got = mapKeyPress(c.scancode, c.keycode, c.modifiers);
    EXPECT_EQ(got.key, c.key) << c.name;
    EXPECT_EQ(got.programKey, c.programKey) << c.name;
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
