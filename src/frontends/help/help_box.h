// A page of the F1 help, or a notice, as a framed box of character cells:
// code page 866 characters, each in a palette colour on blue paper, and the
// colour samples.  Every front-end shows the same cells in its own way: the
// window draws them with the font, the terminal as its characters, the page
// as coloured text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/help/help_pages.h"

namespace orbits {

inline constexpr std::uint8_t kHelpPaper = 1;     // blue
inline constexpr std::uint8_t kHelpFrame = 11;    // light cyan
inline constexpr std::uint8_t kFullBlock = 0xDB;  // code page 866

struct HelpCell {
  std::uint8_t code = ' ';
  std::uint8_t ink = kHelpFrame;  // palette index, on kHelpPaper
  bool swatch = false;            // a colour sample: solid in `ink`, `code` a full block
  bool operator==(const HelpCell&) const = default;
};

struct HelpBox {
  // The top left cell's place on the grid the box stands on, in cells: a
  // half where centring needs one (a grid of characters drops it).
  double top = 0;
  double left = 0;
  int rows = 0;
  int columns = 0;
  std::vector<HelpCell> cells;  // row by row, the frame included

  const HelpCell& at(int row, int column) const {
    return cells[static_cast<std::size_t>(row * columns + column)];
  }
};

// The frame is double lines round the rows, a blank column inside each side.
inline constexpr int kHelpBoxMargin = 2;

// Where a box `boxRows` tall stands down a grid `gridRows` tall: from `top`
// (-1: centred, from the grid's top when the box is taller), unless the box
// would cover the row from `keep` to keep + 1 (the line being typed;
// negative: none).  Then just below that row where the box fits there, else
// just above it, else on the side with more room, flush with the row and
// cut at the grid's edge (a negative top: the rows above the grid cut).
double helpBoxTop(int boxRows, double gridRows, double top, double keep);

// A page of helpPages in a box kKeyHelpWidth characters wide inside, centred
// across a grid `gridColumns` wide, down a grid `gridRows` tall as
// helpBoxTop places it.
HelpBox helpBox(const std::vector<HelpRow>& page, int gridColumns, int gridRows, int top,
                double keep = -1);

// `text` (plain ASCII, cut to kKeyHelpWidth) in white in a box of its own
// width, centred across, its top row `top`.
HelpBox noticeBox(const std::string& text, int gridColumns, int top);

}  // namespace orbits
