#include "canvas/canvas.h"

#include <algorithm>
#include <array>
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
  // A small integer by now, so exact as a double; converted from there the
  // x87 type needs no change of its control word.
  return static_cast<int>(doubleOf(rounded));
}

// World to pixel: the window's edges fall on the centres of the outermost
// pixels, y grows upward.  Without a window the coordinates are pixels.
// Inlined: returned from a call, the optional pixel goes through memory in
// pieces and costs more than the mapping.
[[gnu::always_inline]] inline std::optional<Pixel> toPixel(const WorldWindow& window, float x,
                                                           float y) {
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
  a = {*roundToPixel(x0), *roundToPixel(y0)};
  b = {*roundToPixel(x1), *roundToPixel(y1)};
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

// The eight pixels of a glyph row, leftmost first: 15 where the row's bit
// is set, else 0.
constexpr auto kGlyphRowShades = [] {
  std::array<std::array<std::uint8_t, kCellWidth>, 256> shades{};
  for (int bits = 0; bits < 256; ++bits)
    for (int bit = 0; bit < kCellWidth; ++bit) shades[bits][bit] = (bits & (0x80 >> bit)) ? 15 : 0;
  return shades;
}();

}  // namespace

Canvas::Canvas(Machine& machine) : machine_(machine) {}

void Canvas::setScreenMode(int mode, Where where) {
  if (mode != kTextMode && mode != kGraphicsMode) throw RunTimeError{kFaultCanvas, where.number};
  ScreenLock lock(machine_);
  ScreenModel& screen = machine_.screen;
  screen.modeWasSet = true;
  if (mode == screen.mode) return;  // the same mode keeps picture, cursor and window
  screen.mode = mode;
  screen.pixels.fill(0);
  screen.forgetGlyphs();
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
  ScreenLock lock(machine_);
  drawBresenham(machine_.screen, *a, *b, reduceColour(colour));
  machine_.touch();
}

void Canvas::plotPoint(float x, float y, Where where) { plotPoint(x, y, 15, where); }

void Canvas::plotPoint(float x, float y, int colour, Where where) {
  const auto shade = static_cast<std::int16_t>(reduceColour(colour));
  plotPoints({&x, 1}, {&y, 1}, {&shade, 1}, where);
}

void Canvas::plotPoints(std::span<const float> xs, std::span<const float> ys,
                        std::span<const std::int16_t> colours, Where where) {
  if (xs.empty()) return;
  if (machine_.screen.mode != kGraphicsMode) throw RunTimeError{kFaultCanvas, where.number};
  bool drawn = false;
  ScreenLock lock(machine_);
  // A point beyond the 16-bit pixel range is off the screen like any other:
  // zooming in far must not end the program.
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const auto p = toPixel(window_, xs[i], ys[i]);
    if (!p || !onScreen(*p)) continue;
    machine_.screen.pixel(p->x, p->y) = reduceColour(colours[i]);
    drawn = true;
  }
  if (drawn) machine_.touch();
}

void invertCellPixels(ScreenModel& screen, int row, int column) {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
  const int left = column * kCellWidth, top = row * kCellHeight;
  for (int y = top; y < top + kCellHeight; ++y)
    for (int x = left; x < left + kCellWidth; ++x) screen.pixel(x, y) = 15 - screen.pixel(x, y);
}

void paintCell(ScreenModel& screen, int row, int column, std::uint8_t code) {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
  std::uint16_t& shown = screen.glyphShown[row * kColumns + column];
  if (shown == code + 1) return;
  const std::uint8_t* glyph = kFont8x16[code];
  std::uint8_t* out = screen.pixels.data() + row * kCellHeight * kCanvasWidth + column * kCellWidth;
  for (int line = 0; line < kCellHeight; ++line, out += kCanvasWidth)
    std::memcpy(out, kGlyphRowShades[glyph[line]].data(), kCellWidth);
  shown = static_cast<std::uint16_t>(code + 1);
}

void scrollGraphicsText(ScreenModel& screen) {
  std::uint8_t* band = screen.pixels.data();
  const std::size_t rowBytes = kCanvasWidth;
  std::memmove(band, band + kCellHeight * rowBytes, (kTextBandHeight - kCellHeight) * rowBytes);
  std::memset(band + (kTextBandHeight - kCellHeight) * rowBytes, 0, kCellHeight * rowBytes);
  // What the cells show moves up with them.
  auto& shown = screen.glyphShown;
  std::copy(shown.begin() + kColumns, shown.end(), shown.begin());
  std::fill(shown.end() - kColumns, shown.end(), std::uint16_t{0});
}

}  // namespace orbits
