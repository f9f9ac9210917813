#include "frontends/terminal/screen_writer.h"

#include <cstdio>

#include "frontends/terminal/braille.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

constexpr const char* kHideCursor = "\x1b[?25l";
constexpr const char* kShowCursor = "\x1b[?25h";

}  // namespace

bool fitsTerminal(int rows, int columns) { return rows >= kLeastRows && columns >= kColumns; }

std::string tooSmallMessage(int rows, int columns) {
  char text[160];
  std::snprintf(text, sizeof text, "Please enlarge the terminal to %d x %d (now %d x %d)", kColumns,
                kLeastRows, columns, rows);
  std::string message = text;
  if (columns >= 0 && static_cast<int>(message.size()) > columns) message.resize(columns);
  return message;
}

void ScreenWriter::clearTerminal(std::string& out) {
  setColour(out, kAnsiLightGrey);  // the erase takes the black background
  out += "\x1b[2J";
  cursorRow_ = cursorColumn_ = -1;
  statusShown_.clear();
}

void ScreenWriter::writeStatus(std::string& out, int row, int column, int width,
                               std::string_view status) {
  moveTo(out, row, column);
  setColour(out, kAnsiLightGrey);
  // At most the frame's width of characters (UTF-8 continuation bytes do
  // not count), then the rest of the row erased.
  int characters = 0;
  std::size_t end = 0;
  while (end < status.size()) {
    if ((static_cast<unsigned char>(status[end]) & 0xC0) != 0x80 && ++characters > width) break;
    ++end;
  }
  out += status.substr(0, end);
  out += "\x1b[K";
  statusShown_ = status;
  cursorRow_ = cursorColumn_ = -1;
}

void ScreenWriter::moveTo(std::string& out, int row, int column) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  char text[32];
  std::snprintf(text, sizeof text, "\x1b[%d;%dH", row + 1, column + 1);
  out += text;
  cursorRow_ = row;
  cursorColumn_ = column;
}

void ScreenWriter::setColour(std::string& out, std::uint8_t colour) {
  if (colour == colour_) return;
  char text[32];
  if (palette_ == PaletteChoice::kContrast) {
    // The cell's ANSI number back to the screen's (red and blue swapped).
    const Rgb& c = paletteColours(palette_)[ansiColour(colour)];
    std::snprintf(text, sizeof text, "\x1b[0;38;2;%d;%d;%d;40m", c.r, c.g, c.b);
  } else {
    const int code = colour < 8 ? 30 + colour : 90 + (colour - 8);
    std::snprintf(text, sizeof text, "\x1b[0;%d;40m", code);
  }
  out += text;
  colour_ = colour;
}

std::string ScreenWriter::render(const TerminalFrame& frame, int rows, int columns,
                                 std::string_view status) {
  std::string out;
  if (!fitsTerminal(rows, columns) || rows < frame.top + frame.rows ||
      columns < frame.left + frame.columns) {
    if (messageShown_ && messageRows_ == rows && messageColumns_ == columns) return out;
    out += kHideCursor;
    cursorShown_ = false;
    clearTerminal(out);
    moveTo(out, 0, 0);
    const std::string message = tooSmallMessage(rows, columns);
    out += message;
    cursorColumn_ = -1;
    messageShown_ = true;
    messageRows_ = rows;
    messageColumns_ = columns;
    valid_ = false;
    return out;
  }

  const bool redraw =
      !valid_ || messageShown_ ||
      static_cast<const FrameLayout&>(shown_) != static_cast<const FrameLayout&>(frame);
  if (redraw) {
    if (!valid_) colour_ = -1;  // after a resize nothing is known
    out += kHideCursor;
    cursorShown_ = false;
    clearTerminal(out);
    shown_.reset(frame);
    messageShown_ = false;
    valid_ = true;
  }

  std::string cells;
  for (int row = 0; row < frame.rows; ++row) {
    for (int column = 0; column < frame.columns; ++column) {
      const TerminalCell& cell = frame.at(row, column);
      if (cell == shown_.at(row, column)) continue;
      moveTo(cells, frame.top + row, frame.left + column);
      setColour(cells, cell.colour);
      appendUtf8(cells, cell.character);
      shown_.at(row, column) = cell;
      // Autowrap is off: after the last column the cursor stays there.
      cursorColumn_ = frame.left + column + 1 < columns ? cursorColumn_ + 1 : -1;
    }
  }
  if (rows <= frame.top + frame.rows) statusShown_.clear();  // no row for it
  else if (status != statusShown_) writeStatus(cells, rows - 1, frame.left, frame.columns, status);
  const bool cellsChanged = !cells.empty();
  if (cellsChanged && cursorShown_) {
    out += kHideCursor;  // no cursor running over the screen while it is drawn
    cursorShown_ = false;
  }
  out += cells;

  if (frame.cursorVisible) {
    moveTo(out, frame.top + frame.cursorRow, frame.left + frame.cursorColumn);
    if (!cursorShown_) out += kShowCursor;
    cursorShown_ = true;
  } else if (cursorShown_) {
    out += kHideCursor;
    cursorShown_ = false;
  }
  shown_.cursorVisible = frame.cursorVisible;
  shown_.cursorRow = frame.cursorRow;
  shown_.cursorColumn = frame.cursorColumn;
  return out;
}

}  // namespace orbits
