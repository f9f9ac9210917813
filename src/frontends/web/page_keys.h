// What a key pressed on the web page means: a key for the program, the stop
// request, or one of the page's own keys (as in the window).  The browser
// names each key press once, with its character when it has one.
#pragma once

#include <string>
#include <string_view>

#include "frontends/run/key_queue.h"
#include "frontends/run/pacer.h"

namespace orbits {

enum class PageAction {
  kNone,         // no key of the program's or the page's: the browser's own
  kProgramKey,   // `key` goes to the program
  kStopRequest,  // Ctrl+Break or Ctrl+C
  kFullScreen,   // F11 or Alt+Enter
  kSlower,       // Ctrl+F11: half the pace
  kFaster,       // Ctrl+F12: twice the pace
  kPause,        // Pause
  kKeyHelp,      // F1: the key list beside the picture
};

struct PageKey {
  PageAction action = PageAction::kNone;
  std::string key;  // for kProgramKey: one code page 866 character, or 0 and a scan code
};

// A keydown as the browser gives it: `key` (KeyboardEvent.key: a character
// in UTF-8 or a key name), `code` (the key's place) and the modifiers.
PageKey mapPageKey(std::string_view key, std::string_view code, bool ctrl, bool alt);

// The page's keys around the program, as the window has them: while the
// program is held, or the list is up, the next key only lets it go on or
// closes the list, and never reaches the program.
class PageControls {
 public:
  PageControls(KeyQueue& keys, Pacer& pacer) : keys_(keys), pacer_(pacer) {}

  // Carries out a mapped key press, but for full screen (the page's).
  void keyPress(const PageKey& mapped, bool repeat);
  bool keyHelpShown() const { return keyHelpShown_; }
  void closeKeyHelp() { keyHelpShown_ = false; }
  // "pace: 500 steps/s", after "paused, any key goes on - " while held.
  std::string paceState() const;

 private:
  KeyQueue& keys_;
  Pacer& pacer_;
  bool keyHelpShown_ = false;
};

}  // namespace orbits
