// The terminal's own keys: Ctrl+C stops, Ctrl+F11 / Ctrl+F12 set the pace,
// Ctrl+S holds the program; while it is held the next key (Ctrl+Q or any
// other) lets it go on and is swallowed; Ctrl+Z asks for the terminal to go
// back to the shell.  F1 shows the help and turns its pages; while it is up
// the next other key closes it and is swallowed.  Everything else goes to
// the program, unless the terminal is too small to show its screen: keys
// typed blind are dropped.
#pragma once

#include <string>
#include <utility>

#include "frontends/help/help_pages.h"
#include "frontends/run/key_queue.h"
#include "frontends/run/pacer.h"
#include "frontends/terminal/key_decoder.h"

namespace orbits {

class TerminalControls {
 public:
  // `helpPages`: how many pages F1 turns.
  TerminalControls(KeyQueue& keys, Pacer& pacer, int helpPages = 1)
      : keys_(keys), pacer_(pacer), help_(helpPages) {}

  void handle(DecodedInput input);
  // The stop request, from Ctrl+C or a signal: the program notices it at its
  // next key poll or line input, held or not.
  void stop();
  // Whether Ctrl+Z came since the last call.
  bool takeSuspend() { return std::exchange(suspend_, false); }
  // While set, the program's keys are dropped (the front-end's own still work).
  void dropKeys(bool drop) { dropKeys_ = drop; }
  int helpPage() const { return help_.page(); }  // 1-based; 0: none

 private:
  KeyQueue& keys_;
  Pacer& pacer_;
  bool stopped_ = false;
  bool suspend_ = false;
  bool dropKeys_ = false;
  HelpPager help_;
};

// The line below the program's screen: the pause, or the pace.
std::string statusText(const Pacer& pacer);
// The terminal's title: the program's name, the pause and the pace.
std::string titleText(const Pacer& pacer);

}  // namespace orbits
