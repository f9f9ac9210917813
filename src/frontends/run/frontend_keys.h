// The keys of the interactive front-ends around the program, and the one
// policy for them: what a key does given the help, the hold and the rest of
// the front-end's state.  Each front-end maps its own events (SDL key
// presses, decoded terminal bytes, browser keydowns) to a FrontendKey; the
// differences between them are in that mapping (the terminal's Ctrl+S holds
// where the window's Pause toggles; the window counts any key, the page only
// the keys it knows) and in the state below.
#pragma once

namespace orbits {

enum class FrontendKey {
  kNone,         // no key of anyone's: a modifier alone, a key the browser keeps
  kOther,        // nobody's key, but a key press: it closes the help or ends a hold
  kProgram,      // a key for the program
  kText,         // characters typed after their key press (or alone, from an input method)
  kRelease,      // a key let go
  kSlower,       // the next pace down
  kFaster,       // the next pace up
  kDefaultPace,  // back to the default pace
  kPauseToggle,  // holds the program, or lets a held one go on
  kHold,         // holds the program
  kResume,       // lets a held program go on
  kHelp,         // shows the help, turns its pages, closes it past the last
  kFullScreen,
  kScreenshot,
  kPalette,  // the shown colours: the screen's own, or the contrast palette
  kStop,     // the stop request
  kSuspend,  // gives the terminal back to the shell
};

// A front-end's own code for a key (the window's scan code), for telling a
// swallowed key's repeats and release from others'; kNoKeyCode where the
// front-end does not tell keys apart.
inline constexpr int kNoKeyCode = 0;

struct KeyPress {
  FrontendKey key = FrontendKey::kNone;
  bool repeat = false;  // the key is held down and repeats
  int code = kNoKeyCode;
};

struct KeyState {
  int helpPage = 0;  // 1-based; 0: the help is not up
  int helpPages = 1;
  bool held = false;  // the program is held (paused)
  // The terminal is too small to show the program's screen: the keys typed
  // blind (the program's, and F1, as the help could not be seen) are dropped.
  bool blind = false;
  // A script types the program's keys: the keyboard's are nobody's.
  bool scripted = false;
  bool ended = false;  // the program has ended: only full screen and the screenshot work
  // After the end the window holds a report: the next key press closes it.
  bool closeOnKey = false;
  // The key whose press was swallowed last (closing the help or ending a
  // hold), while it is down: its repeats and its characters go with it.
  int swallowed = kNoKeyCode;
};

enum class KeyAction {
  kNotMine,  // nobody's: left to whoever else wants it (the browser)
  kNothing,  // taken, and nothing comes of it (swallowed or dropped)
  kProgram,  // the key, or the characters, go to the program
  kSlower,
  kFaster,
  kDefaultPace,
  kHold,
  kResume,
  kHelpNextPage,
  kHelpClose,
  kFullScreen,
  kScreenshot,
  kPalette,
  kStop,
  kSuspend,
  kLeave,  // the front-end closes
};

struct KeyDecision {
  KeyAction action;
  int swallowed;  // the state's next swallowed key
};

KeyDecision decideKey(const KeyState& state, const KeyPress& press);

}  // namespace orbits
