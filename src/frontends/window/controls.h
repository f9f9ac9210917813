// The window's own keys around the program: the pace (Ctrl+F11, Ctrl+F12),
// the pause (Pause) and the help (F1, which turns its pages).  While the
// program is held, or the help is up, the next key only lets it go on, or
// closes the help, and
// never reaches the program; the window's own keys keep working meanwhile.
// Other keys go to the program.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "frontends/help/help_pages.h"
#include "frontends/run/key_queue.h"
#include "frontends/run/pacer.h"
#include "frontends/window/keys.h"

namespace orbits {

class WindowControls {
 public:
  // `helpPages`: how many pages F1 turns.
  WindowControls(KeyQueue& keys, Pacer& pacer, int helpPages = 1)
      : keys_(keys), pacer_(pacer), help_(helpPages) {}

  // A key press as mapKeyPress gives it; full screen, the screenshot and the
  // stop request are the window's to carry out, not these.
  void keyPress(const WindowKey& mapped, SDL_Scancode scancode, bool repeat);
  // The characters of a key press come after it, before its release.
  void textInput(std::string_view utf8);
  void keyRelease(SDL_Scancode scancode);

  bool keyHelpShown() const { return help_.shown(); }
  int keyHelpPage() const { return help_.page(); }  // 1-based; 0: none
  // "pace: 500 steps/s", after "paused, any key goes on - " while the
  // program is held; plain ASCII, which X shows whatever the locale.
  std::string paceState() const;
  // "orbits - " the pace state " - F1: keys".
  std::string title() const;

 private:
  // Takes a key for going on or for closing the list; false when it is the
  // program's.
  bool swallow();

  KeyQueue& keys_;
  Pacer& pacer_;
  HelpPager help_;
  // The key press swallowed last: its characters and repeats go with it.
  SDL_Scancode swallowing_ = SDL_SCANCODE_UNKNOWN;
};

}  // namespace orbits
