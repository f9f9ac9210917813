#include "frontends/terminal/braille.h"

#include <array>

namespace orbits {
namespace {

constexpr int kDotRows = 4;     // braille dots per cell, top to bottom
constexpr int kDotColumns = 2;  // and across

// Unicode braille dot bits for the 2 x 4 dots, [dot row][dot column].
constexpr std::uint8_t kDotBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// Whether the pixel at `x`, `y` lies under a character of the console.
bool underCharacter(const ScreenModel& screen, int x, int y) {
  const int textRow = y / kCellHeight;
  return textRow < kRows && !isBlankCharacter(screen.cell(textRow, x / kCellWidth));
}

}  // namespace

bool isBlankCharacter(std::uint8_t code) { return code == 0x00 || code == kBlank || code == 0xFF; }

int dotTop(int dotRow, int rows) { return dotRow * kCanvasHeight / (kDotRows * rows); }

int dotLeft(int dotColumn, int columns) {
  return dotColumn * kCanvasWidth / (kDotColumns * columns);
}

int cellColumnShowing(int x, int columns) {
  // The last dot column whose first pixel column is not right of x.
  return ((x + 1) * kDotColumns * columns - 1) / kCanvasWidth / kDotColumns;
}

int textRowShownAt(int textRow, int rows) {
  // The last cell row whose first pixel row, dotTop(4 * row), is not below
  // the middle one.
  const int middle = textRow * kCellHeight + kCellHeight / 2;
  return ((middle + 1) * rows - 1) / kCanvasHeight;
}

BrailleCell brailleCell(const ScreenModel& screen, int row, int column, int rows, int columns) {
  std::array<int, 16> count{};
  unsigned dots = 0;
  for (int dotRow = 0; dotRow < kDotRows; ++dotRow) {
    const int top = dotTop(row * kDotRows + dotRow, rows);
    const int bottom = dotTop(row * kDotRows + dotRow + 1, rows);
    for (int dotColumn = 0; dotColumn < kDotColumns; ++dotColumn) {
      const int left = dotLeft(column * kDotColumns + dotColumn, columns);
      const int right = dotLeft(column * kDotColumns + dotColumn + 1, columns);
      bool lit = false;
      for (int y = top; y < bottom; ++y) {
        const std::uint8_t* line = &screen.pixels[y * kCanvasWidth];
        for (int x = left; x < right; ++x) {
          if (underCharacter(screen, x, y)) continue;
          const std::uint8_t colour = line[x] & 0x0F;
          if (colour != 0) {
            lit = true;
            ++count[colour];
          }
        }
      }
      if (lit) dots |= kDotBit[dotRow][dotColumn];
    }
  }
  BrailleCell cell;
  cell.character = kBrailleBlank + dots;
  int best = 0;
  for (int colour = 1; colour < 16; ++colour)  // ties go to the lower colour
    if (count[colour] > count[best]) best = colour;
  cell.colour = static_cast<std::uint8_t>(best);
  return cell;
}

std::uint8_t ansiColour(std::uint8_t screenColour) {
  // The ANSI sixteen are the same colours as the screen's, with red and blue
  // swapped in the numbering (the Linux console shows them identically).
  const unsigned c = screenColour & 0x0F;
  return static_cast<std::uint8_t>((c & 0x0A) | ((c & 1) << 2) | ((c & 4) >> 2));
}

}  // namespace orbits
