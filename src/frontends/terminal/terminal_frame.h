// What the terminal shows of the screen model: rows of characters, each in
// one of the 16 ANSI colours on black, and the cursor.  A terminal one row
// short of the text screen shows the 24 rows around the cursor; one short
// of the graphics screen shows the whole picture on the rows it has.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

struct TerminalFrame {
  int rows = kRows;  // up to 25 for the text screen, up to 30 for the graphics screen
  std::array<TerminalCell, kGraphicsRows * kColumns> cells{};
  bool cursorVisible = false;
  int cursorRow = 0;
  int cursorColumn = 0;

  TerminalCell& at(int row, int column) { return cells[row * kColumns + column]; }
  const TerminalCell& at(int row, int column) const { return cells[row * kColumns + column]; }
};

// The fewest rows a terminal shows the program's screen on.
inline constexpr int kLeastRows = kRows - 1;

// The rows of the program's screen in its mode: 25 text rows, or 30 cell
// rows of graphics.
int screenRows(const ScreenModel& screen);

// The first text row a view of `viewRows` rows shows: the view keeps the
// cursor's row `cursorRow` in it, from the top row on.
int viewTop(int viewRows, int cursorRow);

// The text screen as light grey characters with the cursor while a line is
// typed; the graphics screen as braille cells, the characters the console
// wrote shown as characters in white.  The frame takes at most
// `terminalRows` rows (at least kLeastRows).
TerminalFrame composeFrame(const ScreenModel& screen, int terminalRows = kGraphicsRows);

// Writes `utf8` in white over the frame's last row, centred, a blank each
// side and cut to the width: the pace notice of a terminal with no row
// below the screen for the status.
void overlayNotice(TerminalFrame& frame, std::string_view utf8);

}  // namespace orbits
