#include "frontends/terminal/terminal_frame.h"

#include <algorithm>
#include <string>

#include "machine/cp866.h"

namespace orbits {

int screenRows(const ScreenModel& screen) {
  return screen.mode == kGraphicsMode ? kGraphicsRows : kRows;
}

void TerminalFrame::reset(const FrameLayout& layout) {
  static_cast<FrameLayout&>(*this) = layout;
  cells.assign(static_cast<std::size_t>(rows * columns), TerminalCell{});
}

FrameLayout frameLayout(int screenRows, int terminalRows, int terminalColumns) {
  FrameLayout layout;
  layout.rows = std::min(screenRows, std::max(terminalRows, kLeastRows));
  if (screenRows == kGraphicsRows && terminalColumns >= kColumns &&
      terminalRows - 1 > kGraphicsRows) {
    layout.rows = std::min(terminalRows - 1, terminalColumns * 3 / 8);
    layout.columns = std::min(terminalColumns, (layout.rows * 8 + 1) / 3);
  }
  const int spare = terminalRows > layout.rows ? terminalRows - 1 : terminalRows;
  layout.top = std::max(0, (spare - layout.rows) / 2);
  layout.left = std::max(0, (terminalColumns - layout.columns) / 2);
  return layout;
}

int viewTop(int viewRows, int cursorRow) {
  if (viewRows >= kRows) return 0;
  return std::clamp(cursorRow - viewRows + 1, 0, kRows - viewRows);
}

TerminalFrame composeFrame(const ScreenModel& screen, int terminalRows, int terminalColumns) {
  TerminalFrame frame;
  frame.reset(frameLayout(screenRows(screen), terminalRows, terminalColumns));
  if (screen.mode != kGraphicsMode) {
    const int top = viewTop(frame.rows, screen.cursorRow);
    for (int row = 0; row < frame.rows; ++row)
      for (int column = 0; column < kColumns; ++column)
        frame.at(row, column).character = cp866ToUnicode(screen.cell(top + row, column));
    frame.cursorRow = screen.cursorRow - top;
    frame.cursorColumn = screen.cursorColumn;
    frame.cursorVisible =
        screen.cursorVisible && frame.cursorRow >= 0 && frame.cursorRow < frame.rows;
    if (frame.cursorVisible) frame.promptRow = frame.cursorRow;
    return frame;
  }
  // The line editor marks its cell in the pixels: no terminal cursor here.
  if (screen.cursorVisible) frame.promptRow = textRowShownAt(screen.cursorRow, frame.rows);
  for (int row = 0; row < frame.rows; ++row) {
    for (int column = 0; column < frame.columns; ++column) {
      const BrailleCell dots = brailleCell(screen, row, column, frame.rows, frame.columns);
      if (dots.character == kBrailleBlank) continue;  // a plain blank
      frame.at(row, column) = {dots.character, ansiColour(dots.colour)};
    }
  }
  // Text rows sharing a cell row on a short terminal: the later one's
  // characters stand over the earlier one's.  On a wider grid a text row
  // stays readable: its characters side by side, from the first one's place.
  for (int textRow = 0; textRow < kRows; ++textRow) {
    const int row = textRowShownAt(textRow, frame.rows);
    int first = 0;
    while (first < kColumns && isBlankCharacter(screen.cell(textRow, first))) ++first;
    const int start = first < kColumns ? cellColumnShowing(first * kCellWidth, frame.columns) : 0;
    for (int column = first; column < kColumns && start + column - first < frame.columns;
         ++column) {
      const std::uint8_t code = screen.cell(textRow, column);
      if (!isBlankCharacter(code))
        frame.at(row, start + column - first) = {cp866ToUnicode(code), kAnsiWhite};
    }
  }
  return frame;
}

void overlayNotice(TerminalFrame& frame, std::string_view utf8) {
  std::u32string text = U" ";
  for (std::size_t pos = 0; pos < utf8.size();) text += decodeUtf8(utf8, pos);
  text += U' ';
  if (text.size() > static_cast<std::size_t>(frame.columns)) text.resize(frame.columns);
  const int first = (frame.columns - static_cast<int>(text.size())) / 2;
  for (std::size_t i = 0; i < text.size(); ++i)
    frame.at(frame.rows - 1, first + static_cast<int>(i)) = {text[i], kAnsiWhite};
}

}  // namespace orbits
