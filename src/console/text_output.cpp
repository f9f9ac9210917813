// Text output on the character screen: the cursor, line ends with the
// scroll, print zones, the cursor move, clearing, and the templates.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "canvas/canvas.h"
#include "console/console.h"
#include "console/free_format.h"

namespace orbits {

namespace {

constexpr int kZoneWidth = 14;

}  // namespace

void Console::checkStopRequest() {
  if (machine_.keyboard && machine_.keyboard->stopRequested()) stopProgram();
}

// The line ends: the observer sees the row first, then the cursor goes to
// column 1 of the next row, scrolling from row 24 and from row 25.
void Console::endLineLocked() {
  ScreenModel& screen = machine_.screen;
  if (machine_.observer) machine_.observer->lineEnded(screen, screen.cursorRow);
  screen.cursorColumn = 0;
  if (screen.cursorRow < kScrollRows - 1) {
    ++screen.cursorRow;
    return;
  }
  // The text screen scrolls rows 1..24 and keeps row 25; the graphics
  // screen moves its whole text band, row 25 included, and the grid follows
  // the picture.
  const bool graphics = screen.mode == kGraphicsMode;
  const int rows = graphics ? kRows : kScrollRows;
  std::uint8_t* text = screen.text.data();
  std::memmove(text, text + kColumns, static_cast<std::size_t>(rows - 1) * kColumns);
  std::fill_n(text + (rows - 1) * kColumns, kColumns, kBlank);
  if (graphics) scrollGraphicsText(screen);
  screen.cursorRow = kScrollRows - 1;
}

void Console::putCharacterLocked(std::uint8_t code) {
  ScreenModel& screen = machine_.screen;
  screen.cell(screen.cursorRow, screen.cursorColumn) = code;
  if (screen.mode == kGraphicsMode) paintCell(screen, screen.cursorRow, screen.cursorColumn, code);
  if (++screen.cursorColumn == kColumns) endLineLocked();
}

void Console::putCharacters(std::string_view text) {
  if (text.empty()) return;
  ScreenLock lock(machine_);
  for (const char c : text) putCharacterLocked(static_cast<std::uint8_t>(c));
  machine_.touch();
}

void Console::printText(std::string_view text) {
  checkStopRequest();
  if (text.empty()) return;
  ScreenLock lock(machine_);
  // A text that does not fit on the rest of the row starts on the next one.
  if (machine_.screen.cursorColumn + static_cast<int>(text.size()) > kColumns) endLineLocked();
  for (const char c : text) putCharacterLocked(static_cast<std::uint8_t>(c));
  machine_.touch();
}

void Console::printNumber(Ext value, Where where) {
  checkStopRequest();
  if (!isFiniteExt(value)) throw RunTimeError{kFaultOverflow, where.number};
  printText(freeFormat(value));
}

void Console::newLine() {
  ScreenLock lock(machine_);
  endLineLocked();
  machine_.touch();
}

void Console::nextZone() {
  ScreenLock lock(machine_);
  const int column = machine_.screen.cursorColumn;
  const int blanks = kZoneWidth - column % kZoneWidth;
  if (column + blanks + kZoneWidth >= kColumns) {
    endLineLocked();
  } else {
    for (int i = 0; i < blanks; ++i) putCharacterLocked(kBlank);
  }
  machine_.touch();
}

void Console::locate(std::optional<int> row, std::optional<int> column, Where where) {
  if ((row && (*row < 1 || *row > kRows)) || (column && (*column < 1 || *column > kColumns)))
    throw RunTimeError{kFaultInvalid, where.number};
  ScreenLock lock(machine_);
  if (row) machine_.screen.cursorRow = *row - 1;
  if (column) machine_.screen.cursorColumn = *column - 1;
  machine_.touch();
}

// The world window belongs to the canvas and stays.
void Console::clearScreen() {
  ScreenLock lock(machine_);
  ScreenModel& screen = machine_.screen;
  screen.text.fill(kBlank);
  if (screen.mode == kGraphicsMode) {
    screen.pixels.fill(0);
    screen.forgetGlyphs();
  }
  screen.cursorRow = 0;
  screen.cursorColumn = 0;
  machine_.touch();
}

void Console::setTemplate(std::string_view pattern, Where where) {
  templates_.setTemplate(pattern, where.number);
}

std::string Console::formatNumber(Ext value, Where where) {
  return templates_.formatNumber(value, where.number);
}

std::string Console::formatNumber(std::string_view pattern, Ext value, Where where) {
  templates_.setTemplate(pattern, where.number);
  return templates_.formatNumber(value, where.number);
}

std::string Console::formatText(std::string_view text, Where where) {
  return templates_.formatText(text, where.number);
}

}  // namespace orbits
