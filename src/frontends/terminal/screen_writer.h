// Brings a terminal from the frame it shows to the next one, writing only
// the cells that changed.  The frame stands where its layout puts it; a
// terminal smaller than 80 x 24 gets a one-line request for a larger window.
// A terminal with a row to spare below the frame shows the front-end's
// status line on its last row, from the frame's first column.
#pragma once

#include <string>
#include <string_view>

#include "frontends/outputs/palettes.h"
#include "frontends/terminal/terminal_frame.h"

namespace orbits {

class ScreenWriter {
 public:
  // The bytes that turn what the terminal shows into `frame`, for a terminal
  // of `rows` x `columns` cells, with `status` on its last row when that
  // is below the frame.
  std::string render(const TerminalFrame& frame, int rows, int columns,
                     std::string_view status = {});
  // The terminal's contents are unknown (after a resize): the next render
  // draws everything.
  void invalidate() { valid_ = false; }
  // The colours the cells are shown in: the faithful ones as the terminal's
  // own sixteen, the contrast palette's as 24-bit colours.  A change draws
  // everything again.
  void setPalette(PaletteChoice palette) {
    if (palette == palette_) return;
    palette_ = palette;
    valid_ = false;
  }

 private:
  void clearTerminal(std::string& out);
  void moveTo(std::string& out, int row, int column);
  void setColour(std::string& out, std::uint8_t colour);
  void writeStatus(std::string& out, int row, int column, int width, std::string_view status);

  TerminalFrame shown_;
  bool valid_ = false;         // shown_ is what the terminal shows
  bool messageShown_ = false;  // the too-small message stands there instead
  int messageRows_ = 0;
  int messageColumns_ = 0;
  std::string statusShown_;  // on the row below the frame
  bool cursorShown_ = false;
  PaletteChoice palette_ = PaletteChoice::kFaithful;
  int colour_ = -1;     // the current SGR foreground; -1 unknown
  int cursorRow_ = -1;  // where the terminal's cursor stands; -1 unknown
  int cursorColumn_ = -1;
};

// Whether a terminal of `rows` x `columns` cells shows the program's screen.
bool fitsTerminal(int rows, int columns);

// The text asking for a larger window, cut to the terminal's width.
std::string tooSmallMessage(int rows, int columns);

}  // namespace orbits
