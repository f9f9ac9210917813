#include "canvas/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "canvas/font.h"
#include "machine/numeric.h"

namespace orbits {
namespace {

constexpr int kFaultCanvas = kFaultInvalid;  // a refused canvas call
constexpr int kMaxX = kCanvasWidth - 1;
constexpr int kMaxY = kCanvasHeight - 1;
constexpr int kTextBandHeight = kRows * kCellHeight;  // pixel rows 0..399

// Pixel steps per world unit along one axis, before it is stored.
Ext axisScale(int pixelSteps, float a, float b) {
  return Ext(pixelSteps) / (Ext(std::max(a, b)) - std::min(a, b));
}

struct Pixel {
  int x = 0, y = 0;
};

// Pixel coordinates are 16-bit integers: a rounded value beyond them has
// no pixel at all.
std::optional<int> roundToPixel(Ext value) {
  const Ext rounded = nearbyintExt(value);  // ties to even
  if (!(rounded >= Ext(-32768) && rounded <= Ext(32767))) return std::nullopt;
  return static_cast<int>(integerOf(rounded));
}

// World to pixel: the window's edges fall on the centres of the outermost
// pixels, y grows upward.  Without a window the coordinates are pixels.
std::optional<Pixel> toPixel(const WorldWindow& window, float x, float y) {
  Ext px = x, py = y;
  if (window.active) {
    px = (Ext(x) - window.xMin) * window.scaleX;
    py = Ext(kMaxY) - (Ext(y) - window.yMin) * window.scaleY;
  }
  const auto ix = roundToPixel(px), iy = roundToPixel(py);
  if (!ix || !iy) return std::nullopt;
  return Pixel{*ix, *iy};
}

bool onScreen(Pixel p) { return p.x >= 0 && p.x <= kMaxX && p.y >= 0 && p.y <= kMaxY; }

// The low four bits of a 16-bit colour number: -1 is 15, 16 is 0.
std::uint8_t reduceColour(int colour) { return static_cast<std::uint8_t>(colour & 15); }

// Cohen-Sutherland against the screen rectangle, in floating point between
// the end pixels; the clipped ends are rounded like mapped points.  False
// when no part of the line is on the screen.
bool clipLine(Pixel& a, Pixel& b) {
  enum : unsigned { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };
  Ext x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
  const auto outcode = [](Ext x, Ext y) {
    unsigned code = 0;
    if (x < Ext(0)) code |= kLeft;
    else if (x > Ext(kMaxX)) code |= kRight;
    if (y < Ext(0)) code |= kTop;
    else if (y > Ext(kMaxY)) code |= kBottom;
    return code;
  };
  unsigned code0 = outcode(x0, y0), code1 = outcode(x1, y1);
  while (code0 | code1) {
    if (code0 & code1) return false;
    const unsigned out = code0 ? code0 : code1;
    Ext x = 0, y = 0;
    if (out & kTop) {
      x = x0 + (x1 - x0) * (Ext(0) - y0) / (y1 - y0);
      y = 0;
    } else if (out & kBottom) {
      x = x0 + (x1 - x0) * (Ext(kMaxY) - y0) / (y1 - y0);
      y = kMaxY;
    } else if (out & kRight) {
      y = y0 + (y1 - y0) * (Ext(kMaxX) - x0) / (x1 - x0);
      x = kMaxX;
    } else {
      y = y0 + (y1 - y0) * (Ext(0) - x0) / (x1 - x0);
      x = 0;
    }
    if (out == code0) {
      x0 = x, y0 = y, code0 = outcode(x0, y0);
    } else {
      x1 = x, y1 = y, code1 = outcode(x1, y1);
    }
  }
  // Inside the rectangle, so rounding stays on the screen.
  a = {static_cast<int>(integerOf(nearbyintExt(x0))), static_cast<int>(integerOf(nearbyintExt(y0)))};
  b = {static_cast<int>(integerOf(nearbyintExt(x1))), static_cast<int>(integerOf(nearbyintExt(y1)))};
  return true;
}

// Bresenham from a to b, both ends set: max(|dx|, |dy|) + 1 pixels.
void drawBresenham(ScreenModel& screen, Pixel a, Pixel b, std::uint8_t colour) {
  const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
  const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    screen.pixel(a.x, a.y) = colour;
    if (a.x == b.x && a.y == b.y) break;
    const int twice = 2 * error;
    if (twice >= dy) error += dy, a.x += sx;
    if (twice <= dx) error += dx, a.y += sy;
  }
}

}  // namespace

Canvas::Canvas(Machine& machine) : machine_(machine) {}

void Canvas::setScreenMode(int mode, Where where) {
  if (mode != kTextMode && mode != kGraphicsMode) throw RunTimeError{kFaultCanvas, where.number};
  std::lock_guard lock(machine_.mutex);
  ScreenModel& screen = machine_.screen;
  screen.modeWasSet = true;
  if (mode == screen.mode) return;  // the same mode keeps picture, cursor and window
  screen.mode = mode;
  screen.pixels.fill(0);
  screen.text = ScreenModel::blankText();
  screen.cursorRow = 0;
  screen.cursorColumn = 0;
  window_.active = false;
  machine_.touch();
}

void Canvas::setWindow(float x1, float y1, float x2, float y2, Where where) {
  if (machine_.screen.mode != kGraphicsMode || x1 == x2 || y1 == y2)
    throw RunTimeError{kFaultCanvas, where.number};
  WorldWindow window;
  window.xMin = std::min(x1, x2);
  window.xMax = std::max(x1, x2);
  window.yMin = std::min(y1, y2);
  window.yMax = std::max(y1, y2);
  window.scaleX = toSingle(axisScale(kMaxX, x1, x2), where);
  window.scaleY = toSingle(axisScale(kMaxY, y1, y2), where);
  window.active = true;
  window_ = window;
}

bool windowScalesFit(float x1, float y1, float x2, float y2) {
  if (x1 == x2 || y1 == y2) return true;
  return fitsSingle(axisScale(kMaxX, x1, x2)) && fitsSingle(axisScale(kMaxY, y1, y2));
}

void Canvas::drawLine(float x1, float y1, float x2, float y2, int colour, Where where) {
  if (machine_.screen.mode != kGraphicsMode) throw RunTimeError{kFaultCanvas, where.number};
  auto a = toPixel(window_, x1, y1), b = toPixel(window_, x2, y2);
  if (!a || !b) throw RunTimeError{kFaultOverflow, where.number};
  if (!(onScreen(*a) && onScreen(*b)) && !clipLine(*a, *b)) return;
  std::lock_guard lock(machine_.mutex);
  drawBresenham(machine_.screen, *a, *b, reduceColour(colour));
  machine_.touch();
}

void Canvas::plotPoint(float x, float y, Where where) { plotPoint(x, y, 15, where); }

void Canvas::plotPoint(float x, float y, int colour, Where where) {
  if (machine_.screen.mode != kGraphicsMode) throw RunTimeError{kFaultCanvas, where.number};
  // A point beyond the 16-bit pixel range is off the screen like any other:
  // zooming in far must not end the program.
  const auto p = toPixel(window_, x, y);
  if (!p || !onScreen(*p)) return;
  std::lock_guard lock(machine_.mutex);
  machine_.screen.pixel(p->x, p->y) = reduceColour(colour);
  machine_.touch();
}

void Canvas::invertCell(int row, int column) {
  ScreenModel& screen = machine_.screen;
  if (screen.mode != kGraphicsMode || row < 1 || row > kRows || column < 1 || column > kColumns)
    return;
  std::lock_guard lock(machine_.mutex);
  invertCellPixels(screen, row - 1, column - 1);
  machine_.touch();
}

void invertCellPixels(ScreenModel& screen, int row, int column) {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
  const int left = column * kCellWidth, top = row * kCellHeight;
  for (int y = top; y < top + kCellHeight; ++y)
    for (int x = left; x < left + kCellWidth; ++x) screen.pixel(x, y) = 15 - screen.pixel(x, y);
}

void paintCell(ScreenModel& screen, int row, int column, std::uint8_t code) {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
  const std::uint8_t* glyph = kFont8x16[code];
  const int left = column * kCellWidth, top = row * kCellHeight;
  for (int line = 0; line < kCellHeight; ++line) {
    std::uint8_t* out = &screen.pixel(left, top + line);
    for (int bit = 0; bit < kCellWidth; ++bit) out[bit] = (glyph[line] & (0x80 >> bit)) ? 15 : 0;
  }
}

void scrollGraphicsText(ScreenModel& screen) {
  std::uint8_t* band = screen.pixels.data();
  const std::size_t rowBytes = kCanvasWidth;
  std::memmove(band, band + kCellHeight * rowBytes, (kTextBandHeight - kCellHeight) * rowBytes);
  std::memset(band + (kTextBandHeight - kCellHeight) * rowBytes, 0, kCellHeight * rowBytes);
}

}  // namespace orbits
