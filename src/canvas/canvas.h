// The graphics canvas: the text screen (mode 0) or the 640 x 480, 16-colour
// graphics screen (mode 12) with one world window whose y grows upward.
#pragma once

#include <cstdint>
#include <source_location>

#include "console/machine.h"

namespace orbits {

struct WorldWindow {
  bool active = false;
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  float scaleX = 0, scaleY = 0;
};

class Canvas {
 public:
  using Where = std::source_location;

  explicit Canvas(Machine& machine);

  void setScreenMode(int mode, Where where = Where::current());
  void setWindow(float x1, float y1, float x2, float y2, Where where = Where::current());
  void drawLine(float x1, float y1, float x2, float y2, int colour,
                Where where = Where::current());
  void plotPoint(float x, float y, Where where = Where::current());
  void plotPoint(float x, float y, int colour, Where where = Where::current());
  // Row and column counted from 1; replaces each colour c of the cell by 15 - c.
  void invertCell(int row, int column);

  const WorldWindow& window() const { return window_; }

 private:
  Machine& machine_;
  WorldWindow window_;
};

// Used by the console while the graphics screen is up, with the screen lock
// held.  Rows and columns here are 0-based.
// Paints a character's whole 8 x 16 cell: glyph pixels 15, the rest 0.
void paintCell(ScreenModel& screen, int row, int column, std::uint8_t code);
// Replaces each colour c of the cell by 15 - c.
void invertCellPixels(ScreenModel& screen, int row, int column);
// Moves pixel rows 0..399 up by 16 and blanks rows 384..399.
void scrollGraphicsText(ScreenModel& screen);

}  // namespace orbits
