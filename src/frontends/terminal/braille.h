// The graphics screen in a terminal: on 80 x 30 cells each 8 x 16 pixel text
// cell becomes one braille character, one dot per 4 x 4 pixel block that is
// not all black.  Another grid gets the 640 x 480 pixels spread over its
// dots, each dot then as many pixels wide and high as falls to it: every
// pixel lies under exactly one dot.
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

// The cell in `row` 0..rows-1 and `column` 0..columns-1 of the canvas shown
// on `rows` x `columns` cells.  Pixels under a character the console wrote
// are left out: the character shows in a cell of its own.
BrailleCell brailleCell(const ScreenModel& screen, int row, int column, int rows = kGraphicsRows,
                        int columns = kColumns);

// The first pixel row of dot row `dotRow` (0..4*rows) when the canvas is
// shown on `rows` cell rows; dot row d covers the pixel rows from
// dotTop(d) up to dotTop(d + 1).
int dotTop(int dotRow, int rows);
// The same across: dot column d of a grid `columns` cells wide covers the
// pixel columns from dotLeft(d) up to dotLeft(d + 1).
int dotLeft(int dotColumn, int columns);

// The cell column of a grid `columns` wide whose dots cover pixel column
// `x` 0..639.
int cellColumnShowing(int x, int columns);

// The cell row of `rows` that shows text row `textRow` 0..24 on the
// graphics screen: the one holding its middle pixel row.
int textRowShownAt(int textRow, int rows);

// Whether a character's glyph is empty: on the graphics screen the pixels
// show there.
bool isBlankCharacter(std::uint8_t code);

// The ANSI colour (0..7 normal, 8..15 bright) that shows a screen colour.
std::uint8_t ansiColour(std::uint8_t screenColour);

}  // namespace orbits
