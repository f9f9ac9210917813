// links: orbits_run
// The front-ends' key policy: what each key does given the help, the hold,
// the swallowed key and the end, for the window, the terminal and the page.
#include "frontends/run/frontend_keys.h"

#include <gtest/gtest.h>

namespace orbits {
namespace {

using Key = FrontendKey;
using Action = KeyAction;

// The front-ends' own codes for keys, as the window's scan codes are.
constexpr int kSpace = 44;
constexpr int kComma = 54;
constexpr int kEnter = 40;

constexpr KeyState kIdle{};
constexpr KeyState kHeld{.held = true};
constexpr KeyState helpUp(int page, int pages, bool held = false) {
  return {.helpPage = page, .helpPages = pages, .held = held};
}
constexpr KeyState swallowing(int code, bool held = false) {
  return {.held = held, .swallowed = code};
}
constexpr KeyState kBlind{.blind = true};
constexpr KeyState kBlindHeld{.held = true, .blind = true};
constexpr KeyState kScripted{.scripted = true};
constexpr KeyState kEnded{.ended = true};
constexpr KeyState kReportHeld{.ended = true, .closeOnKey = true};

constexpr KeyPress press(Key key, int code = kNoKeyCode) { return {key, false, code}; }
constexpr KeyPress repeat(Key key, int code = kNoKeyCode) { return {key, true, code}; }

TEST(FrontendKeys, OnePolicyForTheWindowTheTerminalAndThePage) {
  struct Case {
    const char* name;
    KeyState state;
    KeyPress press;
    Action action;
    int swallowed = kNoKeyCode;  // the swallowed key after it
  } const cases[] = {
      // Keys for the program.
      {"a program key goes to the program", kIdle, press(Key::kProgram, kEnter), Action::kProgram},
      {"characters go to the program", kIdle, press(Key::kText), Action::kProgram},
      {"nobody's key press does nothing", kIdle, press(Key::kOther, kComma), Action::kNothing},
      {"no key at all is not the front-end's", kIdle, press(Key::kNone), Action::kNotMine},
      {"a program key's repeats go to the program", kIdle, repeat(Key::kProgram, kEnter),
       Action::kProgram},
      {"the page's repeats go to the program", kIdle, repeat(Key::kProgram), Action::kProgram},

      // The hold: toggled by Pause, held by Ctrl+S and let go by Ctrl+Q.
      {"Pause holds", kIdle, press(Key::kPauseToggle), Action::kHold},
      {"Pause again goes on", kHeld, press(Key::kPauseToggle), Action::kResume},
      {"a repeated Pause changes nothing", kHeld, repeat(Key::kPauseToggle), Action::kNothing},
      {"Ctrl+S holds", kIdle, press(Key::kHold), Action::kHold},
      {"Ctrl+S again keeps the hold", kHeld, press(Key::kHold), Action::kNothing},
      {"Ctrl+Q goes on", kHeld, press(Key::kResume), Action::kResume},
      {"Ctrl+Q unheld does nothing", kIdle, press(Key::kResume), Action::kNothing},
      {"Ctrl+Q goes on under the help", helpUp(1, 2, true), press(Key::kResume), Action::kResume},
      {"while held a key only goes on, and is swallowed", kHeld, press(Key::kOther, kSpace),
       Action::kResume, kSpace},
      {"a program key goes on the same", kHeld, press(Key::kProgram, kEnter), Action::kResume,
       kEnter},
      {"the terminal's key goes on", kHeld, press(Key::kProgram), Action::kResume},
      {"characters alone go on", kHeld, press(Key::kText), Action::kResume},
      {"the pace changes under the hold", kHeld, press(Key::kSlower), Action::kSlower},
      {"a modifier alone does not go on", kHeld, press(Key::kNone), Action::kNotMine},
      {"full screen does not go on", kHeld, press(Key::kFullScreen), Action::kFullScreen},
      {"the screenshot does not go on", kHeld, press(Key::kScreenshot), Action::kScreenshot},
      {"the page's repeat does not go on", kHeld, repeat(Key::kProgram), Action::kNothing},
      {"the window's repeat of another key goes on", kHeld, repeat(Key::kOther, kComma),
       Action::kResume, kComma},

      // The swallowed key: its characters, repeats and release.
      {"a swallowed key's characters go with it", swallowing(kSpace), press(Key::kText),
       Action::kNothing, kSpace},
      {"a swallowed key's repeats go with it", swallowing(kComma), repeat(Key::kOther, kComma),
       Action::kNothing, kComma},
      {"another key's release keeps it", swallowing(kComma), press(Key::kRelease, kSpace),
       Action::kNothing, kComma},
      {"its release ends it", swallowing(kComma), press(Key::kRelease, kComma), Action::kNothing},
      {"the next press is a key again", swallowing(kComma), press(Key::kProgram, kEnter),
       Action::kProgram},
      {"its own next press goes on again", swallowing(kComma, true), press(Key::kOther, kComma),
       Action::kResume, kComma},
      {"another key's repeat ends it", swallowing(kComma), repeat(Key::kProgram, kEnter),
       Action::kProgram},
      {"the pace keys leave it", swallowing(kComma), press(Key::kFaster), Action::kFaster, kComma},

      // The help: F1 turns the pages, any other key closes it.
      {"F1 shows the help", helpUp(0, 2), press(Key::kHelp), Action::kHelpNextPage},
      {"F1 again turns the page", helpUp(1, 2), press(Key::kHelp), Action::kHelpNextPage},
      {"F1 past the last page closes it", helpUp(2, 2), press(Key::kHelp), Action::kHelpClose},
      {"the page's one list: F1 closes it", helpUp(1, 1), press(Key::kHelp), Action::kHelpClose},
      {"a repeated F1 turns no page", helpUp(1, 2), repeat(Key::kHelp), Action::kNothing},
      {"any key closes the help, swallowed", helpUp(1, 2), press(Key::kOther, kComma),
       Action::kHelpClose, kComma},
      {"a program key closes it the same", helpUp(1, 3), press(Key::kProgram), Action::kHelpClose},
      {"characters alone close it", helpUp(1, 2), press(Key::kText), Action::kHelpClose},
      {"held and listed: the help closes first", helpUp(1, 2, true), press(Key::kOther, kSpace),
       Action::kHelpClose, kSpace},
      {"the page's repeat leaves the help up", helpUp(1, 1), repeat(Key::kProgram),
       Action::kNothing},
      {"the help stays up for Pause", helpUp(1, 2), press(Key::kPauseToggle), Action::kHold},
      {"the help stays up for the pace", helpUp(1, 2), repeat(Key::kSlower), Action::kSlower},
      {"the help stays up for full screen", helpUp(1, 2), press(Key::kFullScreen),
       Action::kFullScreen},
      {"the help stays up for a modifier", helpUp(1, 2), press(Key::kNone), Action::kNotMine},

      // The front-end's own keys.
      {"Ctrl+F11 the next pace down", kIdle, press(Key::kSlower), Action::kSlower},
      {"Ctrl+F12 the next pace up, repeated", kIdle, repeat(Key::kFaster), Action::kFaster},
      {"Ctrl+F10 back to the default pace", kIdle, press(Key::kDefaultPace), Action::kDefaultPace},
      {"the default pace under the hold", kHeld, press(Key::kDefaultPace), Action::kDefaultPace},
      {"the default pace under the help", helpUp(1, 2), repeat(Key::kDefaultPace),
       Action::kDefaultPace},
      {"the default pace works blind", kBlind, press(Key::kDefaultPace), Action::kDefaultPace},
      {"the stop request", kIdle, press(Key::kStop), Action::kStop},
      {"the stop reaches a held program", kHeld, press(Key::kStop), Action::kStop},
      {"the stop under the help", helpUp(1, 3), press(Key::kStop), Action::kStop},
      {"a repeated stop is still one", kIdle, repeat(Key::kStop), Action::kStop},
      {"Ctrl+Z suspends", kIdle, press(Key::kSuspend), Action::kSuspend},
      {"full screen", kIdle, press(Key::kFullScreen), Action::kFullScreen},
      {"full screen waits for the next press", kIdle, repeat(Key::kFullScreen), Action::kNothing},
      {"the screenshot", kIdle, press(Key::kScreenshot), Action::kScreenshot},
      {"one screenshot a press", kIdle, repeat(Key::kScreenshot), Action::kNothing},
      {"Ctrl+F9 turns the palette", kIdle, press(Key::kPalette), Action::kPalette},
      {"one turn a press", kIdle, repeat(Key::kPalette), Action::kNothing},
      {"the palette turns under the hold", kHeld, press(Key::kPalette), Action::kPalette},
      {"and under the help, which stays", helpUp(1, 2), press(Key::kPalette), Action::kPalette},

      // The terminal too small: keys typed blind are dropped.
      {"a blind key is dropped", kBlind, press(Key::kProgram), Action::kNothing},
      {"a blind key does not go on", kBlindHeld, press(Key::kProgram), Action::kNothing},
      {"F1 typed blind shows no help", kBlind, press(Key::kHelp), Action::kNothing},
      {"the pace works blind", kBlind, press(Key::kSlower), Action::kSlower},
      {"Ctrl+S works blind", kBlind, press(Key::kHold), Action::kHold},
      {"Ctrl+Q works blind", kBlindHeld, press(Key::kResume), Action::kResume},
      {"the stop works blind", kBlind, press(Key::kStop), Action::kStop},
      {"Ctrl+Z works blind", kBlind, press(Key::kSuspend), Action::kSuspend},

      // The page with a key script: its keyboard's program keys are the browser's.
      {"a scripted page leaves program keys", kScripted, press(Key::kProgram), Action::kNotMine},
      {"nor do they close the list", KeyState{.helpPage = 1, .scripted = true},
       press(Key::kProgram), Action::kNotMine},
      {"F1 still works", kScripted, press(Key::kHelp), Action::kHelpNextPage},
      {"the stop still works", kScripted, press(Key::kStop), Action::kStop},
      {"after the end the key is taken", KeyState{.scripted = true, .ended = true},
       press(Key::kProgram), Action::kNothing},

      // After the program's end.
      {"no key reaches an ended program", kEnded, press(Key::kProgram), Action::kNothing},
      {"nor its characters", kEnded, press(Key::kText), Action::kNothing},
      {"the stop is over", kEnded, press(Key::kStop), Action::kNothing},
      {"the pace is over", kEnded, press(Key::kSlower), Action::kNothing},
      {"the default pace is over", kEnded, press(Key::kDefaultPace), Action::kNothing},
      {"F1 is over", kEnded, press(Key::kHelp), Action::kNothing},
      {"full screen still works", kEnded, press(Key::kFullScreen), Action::kFullScreen},
      {"the screenshot still works", kEnded, press(Key::kScreenshot), Action::kScreenshot},
      {"the palette still turns", kEnded, press(Key::kPalette), Action::kPalette},
      {"the key the browser keeps", kEnded, press(Key::kNone), Action::kNotMine},
      {"a key closes the held report", kReportHeld, press(Key::kOther, kSpace), Action::kLeave},
      {"so does Ctrl+C", kReportHeld, press(Key::kStop), Action::kLeave},
      {"a repeat does not", kReportHeld, repeat(Key::kProgram, kEnter), Action::kNothing},
      {"a modifier does not", kReportHeld, press(Key::kNone), Action::kNotMine},
      {"characters do not", kReportHeld, press(Key::kText), Action::kNothing},
      {"the report can be saved", kReportHeld, press(Key::kScreenshot), Action::kScreenshot},
  };
  for (const Case& c : cases) {
    const KeyDecision got = decideKey(c.state, c.press);
    EXPECT_EQ(static_cast<int>(got.action), static_cast<int>(c.action)) << c.name;
    EXPECT_EQ(got.swallowed, c.swallowed) << c.name;
  }
}

}  // namespace
}  // namespace orbits
