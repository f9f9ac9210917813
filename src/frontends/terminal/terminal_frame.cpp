#include "frontends/terminal/terminal_frame.h"

#include <string>

#include "machine/cp866.h"

namespace orbits {
namespace {

// Characters whose glyph is empty: on the graphics screen the pixels show.
bool isBlankCharacter(std::uint8_t code) { return code == 0x00 || code == kBlank || code == 0xFF; }

}  // namespace

TerminalFrame composeFrame(const ScreenModel& screen) {
  TerminalFrame frame;
  if (screen.mode != kGraphicsMode) {
    frame.rows = kRows;
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column)
        frame.at(row, column).character = cp866ToUnicode(screen.cell(row, column));
    frame.cursorVisible = screen.cursorVisible;
    frame.cursorRow = screen.cursorRow;
    frame.cursorColumn = screen.cursorColumn;
    return frame;
  }
  // The line editor marks its cell in the pixels: no terminal cursor here.
  frame.rows = kGraphicsRows;
  for (int row = 0; row < kGraphicsRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      TerminalCell& cell = frame.at(row, column);
      const std::uint8_t code = row < kRows ? screen.cell(row, column) : kBlank;
      if (!isBlankCharacter(code)) {
        cell = {cp866ToUnicode(code), kAnsiWhite};
        continue;
      }
      const BrailleCell dots = brailleCell(screen, row, column);
      if (dots.character == kBrailleBlank) continue;  // a plain blank
      cell = {dots.character, ansiColour(dots.colour)};
    }
  }
  return frame;
}

void overlayNotice(TerminalFrame& frame, std::string_view utf8) {
  std::u32string text = U" ";
  for (std::size_t pos = 0; pos < utf8.size();) text += decodeUtf8(utf8, pos);
  text += U' ';
  if (text.size() > kColumns) text.resize(kColumns);
  const int first = (kColumns - static_cast<int>(text.size())) / 2;
  for (std::size_t i = 0; i < text.size(); ++i)
    frame.at(frame.rows - 1, first + static_cast<int>(i)) = {text[i], kAnsiWhite};
}

}  // namespace orbits
