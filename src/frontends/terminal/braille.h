// The graphics screen in a terminal: each 8 x 16 pixel text cell becomes one
// braille character, one dot per 4 x 4 pixel block that is not all black.
#pragma once

#include <cstdint>

#include "machine/machine.h"

namespace orbits {

inline constexpr int kGraphicsRows = kCanvasHeight / kCellHeight;  // 30 cell rows
inline constexpr char32_t kBrailleBlank = 0x2800;

struct BrailleCell {
  char32_t character = kBrailleBlank;  // U+2800 plus one bit per dot
  std::uint8_t colour = 0;             // the most frequent non-black colour; 0 without dots
};

// The cell in `row` 0..29 and `column` 0..79 of the canvas.
BrailleCell brailleCell(const ScreenModel& screen, int row, int column);

// The ANSI colour (0..7 normal, 8..15 bright) that shows a screen colour.
std::uint8_t ansiColour(std::uint8_t screenColour);

}  // namespace orbits
