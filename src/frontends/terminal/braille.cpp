#include "frontends/terminal/braille.h"

#include <array>

namespace orbits {
namespace {

constexpr int kBlockSize = 4;  // pixels per braille dot, in each direction

// Unicode braille dot bits for the 2 x 4 dots, [dot row][dot column].
constexpr std::uint8_t kDotBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

}  // namespace

BrailleCell brailleCell(const ScreenModel& screen, int row, int column) {
  std::array<int, 16> count{};
  unsigned dots = 0;
  const int top = row * kCellHeight;
  const int left = column * kCellWidth;
  for (int dotRow = 0; dotRow < 4; ++dotRow) {
    for (int dotColumn = 0; dotColumn < 2; ++dotColumn) {
      bool lit = false;
      for (int y = 0; y < kBlockSize; ++y) {
        const std::uint8_t* line =
            &screen.pixels[(top + dotRow * kBlockSize + y) * kCanvasWidth + left + dotColumn * kBlockSize];
        for (int x = 0; x < kBlockSize; ++x) {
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
