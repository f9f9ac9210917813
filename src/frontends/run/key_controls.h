// The keys of an interactive front-end carried out: decideKey's answer for
// the pace, the hold, the help's pages, the program's keys and the stop
// request is done here; what is the front-end's own (full screen, the
// screenshot, the suspend, closing) it does from the action returned.
#pragma once

#include <string>
#include <vector>

#include "frontends/help/help_pages.h"
#include "frontends/outputs/palettes.h"
#include "frontends/run/frontend_keys.h"
#include "frontends/run/key_queue.h"
#include "frontends/run/pacer.h"

namespace orbits {

class KeyControls {
 public:
  // `helpPages`: how many pages F1 turns.
  KeyControls(KeyQueue& keys, Pacer& pacer, int helpPages = 1,
              PaletteChoice palette = PaletteChoice::kFaithful)
      : keys_(keys), pacer_(pacer), help_(helpPages), helpPages_(helpPages), palette_(palette) {}

  // `programKeys`: what the key, or the characters, give the program.
  KeyAction press(const KeyPress& press, const std::vector<std::string>& programKeys = {});
  // The stop request (Ctrl+C, a signal, the close button), raised once
  // however often it comes: the program notices it at its next key poll or
  // line input, held or not.
  void stop();
  void closeHelp() { help_.close(); }
  int helpPage() const { return help_.page(); }  // 1-based; 0: none
  bool helpShown() const { return help_.shown(); }
  // The colours to show the screen in, turned by the palette key.
  PaletteChoice palette() const { return palette_; }

  // What decides besides the help and the hold (see KeyState).
  void setBlind(bool blind) { state_.blind = blind; }
  void setScripted(bool scripted) { state_.scripted = scripted; }
  void setEnded(bool ended) { state_.ended = ended; }
  void setCloseOnKey(bool close) { state_.closeOnKey = close; }

 private:
  KeyQueue& keys_;
  Pacer& pacer_;
  HelpPager help_;
  int helpPages_;
  KeyState state_;
  PaletteChoice palette_;
  bool stopped_ = false;
};

}  // namespace orbits
