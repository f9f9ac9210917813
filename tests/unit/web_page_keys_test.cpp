// links: orbits_web
#include "frontends/web/page_keys.h"

#include <gtest/gtest.h>

#include "machine/machine.h"

namespace orbits {
namespace {

TEST(PageKeys, BrowserKeysMapAsTheWindowMapsThem) {
  const struct {
    const char* browserKey;
    const char* code;
    bool ctrl, alt;
    FrontendKey key;
    std::string programKey;
  } cases[] = {
      {"7", "Digit7", false, false, FrontendKey::kProgram, "7"},
      {",", "Comma", false, false, FrontendKey::kProgram, ","},
      {" ", "Space", false, false, FrontendKey::kProgram, " "},
      {"Д", "KeyL", false, false, FrontendKey::kProgram, "\x84"},  // code page 866
      {"ё", "Backquote", false, false, FrontendKey::kProgram, "\xF1"},
      {"€", "KeyE", false, false, FrontendKey::kNone, ""},  // not in the code page
      {"Enter", "Enter", false, false, FrontendKey::kProgram, "\r"},
      {"Enter", "NumpadEnter", false, false, FrontendKey::kProgram, "\r"},
      {"Backspace", "Backspace", false, false, FrontendKey::kProgram, "\b"},
      {"ArrowLeft", "ArrowLeft", false, false, FrontendKey::kProgram,
       keys::scanKey(keys::kScanLeft)},
      {"Escape", "Escape", false, false, FrontendKey::kProgram, "\x1b"},
      {"F2", "F2", false, false, FrontendKey::kProgram, keys::scanKey(60)},
      {"F10", "F10", false, false, FrontendKey::kProgram, keys::scanKey(68)},
      {"F1", "F1", false, false, FrontendKey::kHelp, ""},
      {"F11", "F11", false, false, FrontendKey::kFullScreen, ""},
      {"Enter", "Enter", false, true, FrontendKey::kFullScreen, ""},
      {"F11", "F11", true, false, FrontendKey::kSlower, ""},
      {"F12", "F12", true, false, FrontendKey::kFaster, ""},
      {"F10", "F10", true, false, FrontendKey::kDefaultPace, ""},
      {"F9", "F9", true, false, FrontendKey::kPalette, ""},
      {"F9", "F9", false, false, FrontendKey::kProgram, keys::scanKey(67)},
      {"F12", "F12", false, false, FrontendKey::kNone, ""},  // the browser's own
      {"Pause", "Pause", false, false, FrontendKey::kPauseToggle, ""},
      {"Cancel", "Pause", true, false, FrontendKey::kStop, ""},
      {"Pause", "Pause", true, false, FrontendKey::kStop, ""},
      {"c", "KeyC", true, false, FrontendKey::kNone, ""},    // the browser's copy
      {"с", "KeyC", true, false, FrontendKey::kNone, ""},    // Cyrillic layout
      {"Tab", "Tab", false, false, FrontendKey::kNone, ""},  // the focus moves on
      {"a", "KeyA", true, false, FrontendKey::kProgram, "\x01"},
      {"Shift", "ShiftLeft", false, false, FrontendKey::kNone, ""},
      {"Control", "ControlLeft", true, false, FrontendKey::kNone, ""},
      {"F5", "F5", true, false, FrontendKey::kProgram, keys::scanKey(63)},
  };
  for (const auto& c : cases) {
    const PageKey mapped = mapPageKey(c.browserKey, c.code, c.ctrl, c.alt);
    EXPECT_EQ(static_cast<int>(mapped.key), static_cast<int>(c.key))
        << c.browserKey << " " << c.code;
    EXPECT_EQ(mapped.programKey, c.programKey) << c.browserKey << " " << c.code;
  }
}

}  // namespace
}  // namespace orbits
