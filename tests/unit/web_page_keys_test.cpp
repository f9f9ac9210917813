// links: orbits_web
#include "frontends/web/page_keys.h"

#include <gtest/gtest.h>

namespace orbits {
namespace {

TEST(PageKeys, BrowserKeysMapAsTheWindowMapsThem) {
  const struct {
    const char* key;
    const char* code;
    bool ctrl, alt;
    PageAction action;
    std::string programKey;
  } cases[] = {
      {"7", "Digit7", false, false, PageAction::kProgramKey, "7"},
      {",", "Comma", false, false, PageAction::kProgramKey, ","},
      {" ", "Space", false, false, PageAction::kProgramKey, " "},
      {"Д", "KeyL", false, false, PageAction::kProgramKey, "\x84"},  // code page 866
      {"ё", "Backquote", false, false, PageAction::kProgramKey, "\xF1"},
      {"€", "KeyE", false, false, PageAction::kNone, ""},  // not in the code page
      {"Enter", "Enter", false, false, PageAction::kProgramKey, "\r"},
      {"Enter", "NumpadEnter", false, false, PageAction::kProgramKey, "\r"},
      {"Backspace", "Backspace", false, false, PageAction::kProgramKey, "\b"},
      {"ArrowLeft", "ArrowLeft", false, false, PageAction::kProgramKey,
       keys::scanKey(keys::kScanLeft)},
      {"Escape", "Escape", false, false, PageAction::kProgramKey, "\x1b"},
      {"F2", "F2", false, false, PageAction::kProgramKey, keys::scanKey(60)},
      {"F10", "F10", false, false, PageAction::kProgramKey, keys::scanKey(68)},
      {"F1", "F1", false, false, PageAction::kKeyHelp, ""},
      {"F11", "F11", false, false, PageAction::kFullScreen, ""},
      {"Enter", "Enter", false, true, PageAction::kFullScreen, ""},
      {"F11", "F11", true, false, PageAction::kSlower, ""},
      {"F12", "F12", true, false, PageAction::kFaster, ""},
      {"F12", "F12", false, false, PageAction::kNone, ""},  // the browser's own
      {"Pause", "Pause", false, false, PageAction::kPause, ""},
      {"Cancel", "Pause", true, false, PageAction::kStopRequest, ""},
      {"Pause", "Pause", true, false, PageAction::kStopRequest, ""},
      {"c", "KeyC", true, false, PageAction::kStopRequest, ""},
      {"с", "KeyC", true, false, PageAction::kStopRequest, ""},  // Cyrillic layout
      {"a", "KeyA", true, false, PageAction::kProgramKey, "\x01"},
      {"Shift", "ShiftLeft", false, false, PageAction::kNone, ""},
      {"Control", "ControlLeft", true, false, PageAction::kNone, ""},
      {"F5", "F5", true, false, PageAction::kProgramKey, keys::scanKey(63)},
  };
  for (const auto& c : cases) {
    const PageKey mapped = mapPageKey(c.key, c.code, c.ctrl, c.alt);
    EXPECT_EQ(static_cast<int>(mapped.action), static_cast<int>(c.action))
        << c.key << " " << c.code;
    EXPECT_EQ(mapped.key, c.programKey) << c.key << " " << c.code;
  }
}

// Keys that close the list or end the pause never reach the program.
TEST(PageKeys, ListAndPauseTakeTheNextKey) {
  KeyQueue keys;
  Pacer pacer(100);
  PageControls controls(keys, pacer);
  const PageKey seven = mapPageKey("7", "Digit7", false, false);
  controls.keyPress(mapPageKey("F1", "F1", false, false), false);
  EXPECT_TRUE(controls.keyHelpShown());
  controls.keyPress(seven, false);
  EXPECT_FALSE(controls.keyHelpShown());
  EXPECT_FALSE(keys.keyWaiting());
  controls.keyPress(mapPageKey("Pause", "Pause", false, false), false);
  EXPECT_TRUE(pacer.paused());
  EXPECT_EQ(controls.paceState(), "paused, any key goes on - pace: 100 steps/s");
  controls.keyPress(seven, false);
  EXPECT_FALSE(pacer.paused());
  EXPECT_FALSE(keys.keyWaiting());
  controls.keyPress(seven, false);
  ASSERT_TRUE(keys.keyWaiting());
  EXPECT_EQ(keys.takeKey(), "7");
  controls.keyPress(mapPageKey("F11", "F11", true, false), false);
  EXPECT_EQ(controls.paceState(), "pace: 50 steps/s");
  controls.keyPress(mapPageKey("c", "KeyC", true, false), false);
  EXPECT_TRUE(keys.stopRequested());
}

}  // namespace
}  // namespace orbits
