// The graphics canvas: the text screen (mode 0) or the 640 x 480, 16-colour
// graphics screen (mode 12) with one world window whose y grows upward.
#pragma once

#include <cstdint>
#include <span>

#include "machine/fault_site.h"
#include "machine/machine.h"

namespace orbits {

struct WorldWindow {
  bool active = false;
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  float scaleX = 0, scaleY = 0;
};

class Canvas {
 public:
  using Where = FaultSite;

  explicit Canvas(Machine& machine);

  void setScreenMode(int mode, Where where = {});
  void setWindow(float x1, float y1, float x2, float y2, Where where = {});
  void drawLine(float x1, float y1, float x2, float y2, int colour, Where where = {});
  void plotPoint(float x, float y, Where where = {});
  void plotPoint(float x, float y, int colour, Where where = {});
  // Point i at (xs[i], ys[i]) in colours[i], the same as plotPoint one after
  // another, but under one lock and one change mark: a front-end sees all of
  // them or none.  The spans have the same length.
  void plotPoints(std::span<const float> xs, std::span<const float> ys,
                  std::span<const std::int16_t> colours, Where where = {});

  const WorldWindow& window() const { return window_; }

 private:
  Machine& machine_;
  WorldWindow window_;
};

// Whether setWindow would store the scales of these corners without an
// overflow.  A window without width or height counts as fitting: setWindow
// refuses it for that.
bool windowScalesFit(float x1, float y1, float x2, float y2);

// Used by the console while the graphics screen is up, with the screen lock
// held.  Rows and columns here are 0-based.
// Paints a character's whole 8 x 16 cell: glyph pixels 15, the rest 0.
void paintCell(ScreenModel& screen, int row, int column, std::uint8_t code);
// Replaces each colour c of the cell by 15 - c.
void invertCellPixels(ScreenModel& screen, int row, int column);
// Moves pixel rows 0..399 up by 16 and blanks rows 384..399.
void scrollGraphicsText(ScreenModel& screen);

}  // namespace orbits
