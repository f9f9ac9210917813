// What the terminal shows of the screen model: rows of characters, each in
// one of the 16 ANSI colours on black, and the cursor, centred on the
// terminal.  A terminal one row short of the text screen shows the 24 rows
// around the cursor; one short of the graphics screen shows the whole
// picture on the rows it has; a larger one shows the picture on more cells.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "frontends/terminal/braille.h"
#include "machine/machine.h"

namespace orbits {

inline constexpr std::uint8_t kAnsiLightGrey = 7;
inline constexpr std::uint8_t kAnsiWhite = 15;

struct TerminalCell {
  char32_t character = U' ';
  std::uint8_t colour = kAnsiLightGrey;  // ANSI 0..15, always on black
  bool operator==(const TerminalCell&) const = default;
};

// Where a frame stands on the terminal and how many cells it takes.
struct FrameLayout {
  int rows = kRows;
  int columns = kColumns;
  int top = 0;  // the terminal's row and column of the frame's first cell
  int left = 0;
  bool operator==(const FrameLayout&) const = default;
};

struct TerminalFrame : FrameLayout {
  std::vector<TerminalCell> cells = std::vector<TerminalCell>(kGraphicsRows * kColumns);
  bool cursorVisible = false;
  int cursorRow = 0;  // in the frame
  int cursorColumn = 0;
  int promptRow = -1;  // the frame's row of the line being typed; -1: none

  TerminalCell& at(int row, int column) { return cells[index(row, column)]; }
  const TerminalCell& at(int row, int column) const { return cells[index(row, column)]; }
  // Takes `layout`, every cell blank.
  void reset(const FrameLayout& layout);

 private:
  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>(row * columns + column);
  }
};

// The fewest rows a terminal shows the program's screen on.
inline constexpr int kLeastRows = kRows - 1;

// The frame of a screen of `screenRows` rows (25 text, 30 graphics) on a
// terminal of `terminalRows` x `terminalColumns`.  Text: 80 x 25 (24 on a
// terminal of 24 rows).  Graphics: 80 x 30 (fewer rows on a smaller
// terminal) while the terminal has no more than 30 rows to spare above its
// last; with more, the most rows R there are above the last, and 8R/3
// columns (rounded), both within the terminal: a braille cell is two dots
// across and four down, a terminal's cell about twice as high as wide, so
// the 640 x 480 picture keeps its shape.  Either frame stands centred on
// the rows above the terminal's last (on all its rows when it has none to
// spare) and across; the status row is the last.
FrameLayout frameLayout(int screenRows, int terminalRows, int terminalColumns);

// The rows of the program's screen in its mode: 25 text rows, or 30 cell
// rows of graphics.
int screenRows(const ScreenModel& screen);

// The first text row a view of `viewRows` rows shows: the view keeps the
// cursor's row `cursorRow` in it, from the top row on.
int viewTop(int viewRows, int cursorRow);

// The text screen as light grey characters with the cursor while a line is
// typed; the graphics screen as braille cells, the characters the console
// wrote shown as characters in white (a text row's characters, first to
// last, in cells side by side from the cell showing the first one's
// pixels).  The frame is frameLayout's for the terminal.
TerminalFrame composeFrame(const ScreenModel& screen, int terminalRows = kGraphicsRows,
                           int terminalColumns = kColumns);

// Writes `utf8` in white over the frame's last row, centred, a blank each
// side and cut to the width: the pace notice of a terminal with no row
// below the screen for the status.
void overlayNotice(TerminalFrame& frame, std::string_view utf8);

}  // namespace orbits
