// The terminal's own keys: Ctrl+C stops, Ctrl+F11 / Ctrl+F12 set the pace,
// Ctrl+S holds the program; while it is held the next key (Ctrl+Q or any
// other) lets it go on and is swallowed.  Everything else goes to the
// program.
#pragma once

#include <string>

#include "frontends/common/key_queue.h"
#include "frontends/common/pacer.h"
#include "frontends/terminal/key_decoder.h"

namespace orbits {

class TerminalControls {
 public:
  TerminalControls(KeyQueue& keys, Pacer& pacer) : keys_(keys), pacer_(pacer) {}

  void handle(DecodedInput input);
  // The stop request, from Ctrl+C or a signal: the program notices it at its
  // next key poll or line input, held or not.
  void stop();

 private:
  KeyQueue& keys_;
  Pacer& pacer_;
  bool stopped_ = false;
};

// The line below the program's screen: the pause, or the pace.
std::string statusText(const Pacer& pacer);

}  // namespace orbits
