// The window's own keys around the program: the pace (Ctrl+F11, Ctrl+F12),
// the pause (Pause) and the key list (F1).  While the program is held, or
// the list is up, the next key only lets it go on, or closes the list, and
// never reaches the program; the window's own keys keep working meanwhile.
// Other keys go to the program.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "frontends/common/key_queue.h"
#include "frontends/common/pacer.h"
#include "frontends/window/keys.h"

namespace orbits {

class WindowControls {
 public:
  WindowControls(KeyQueue& keys, Pacer& pacer) : keys_(keys), pacer_(pacer) {}

  // A key press as mapKeyPress gives it; full screen, the screenshot and the
  // stop request are the window's to carry out, not these.
  void keyPress(const WindowKey& mapped, SDL_Scancode scancode, bool repeat);
  // The characters of a key press come after it, before its release.
  void textInput(std::string_view utf8);
  void keyRelease(SDL_Scancode scancode);

  bool keyHelpShown() const { return keyHelpShown_; }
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
  bool keyHelpShown_ = false;
  // The key press swallowed last: its characters and repeats go with it.
  SDL_Scancode swallowing_ = SDL_SCANCODE_UNKNOWN;
};

}  // namespace orbits
