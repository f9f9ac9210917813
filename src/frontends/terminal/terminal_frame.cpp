#include "frontends/terminal/terminal_frame.h"

#include <algorithm>
#include <string>

#include "machine/cp866.h"

namespace orbits {

int screenRows(const ScreenModel& screen) {
  return screen.mode == kGraphicsMode ? kGraphicsRows : kRows;
}

int viewTop(int viewRows, int cursorRow) {
  if (viewRows >= kRows) return 0;
  return std::clamp(cursorRow - viewRows + 1, 0, kRows - viewRows);
}

TerminalFrame composeFrame(const ScreenModel& screen, int terminalRows) {
  TerminalFrame frame;
  frame.rows = std::min(screenRows(screen), std::max(terminalRows, kLeastRows));
  if (screen.mode != kGraphicsMode) {
    const int top = viewTop(frame.rows, screen.cursorRow);
    for (int row = 0; row < frame.rows; ++row)
      for (int column = 0; column < kColumns; ++column)
        frame.at(row, column).character = cp866ToUnicode(screen.cell(top + row, column));
    frame.cursorRow = screen.cursorRow - top;
    frame.cursorColumn = screen.cursorColumn;
    frame.cursorVisible =
        screen.cursorVisible && frame.cursorRow >= 0 && frame.cursorRow < frame.rows;
    return frame;
  }
  // The line editor marks its cell in the pixels: no terminal cursor here.
  for (int row = 0; row < frame.rows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const BrailleCell dots = brailleCell(screen, row, column, frame.rows);
      if (dots.character == kBrailleBlank) continue;  // a plain blank
      frame.at(row, column) = {dots.character, ansiColour(dots.colour)};
    }
  }
  // Text rows sharing a cell row on a short terminal: the later one's
  // characters stand over the earlier one's.
  for (int textRow = 0; textRow < kRows; ++textRow) {
    const int row = textRowShownAt(textRow, frame.rows);
    for (int column = 0; column < kColumns; ++column) {
      const std::uint8_t code = screen.cell(textRow, column);
      if (!isBlankCharacter(code)) frame.at(row, column) = {cp866ToUnicode(code), kAnsiWhite};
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
