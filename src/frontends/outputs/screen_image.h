// The screen as a picture of colour indices: the canvas while the graphics
// screen is up, else the text grid drawn with the 8 x 16 font.  Shared by
// the front-ends that show or save pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontends/outputs/palettes.h"
#include "machine/machine.h"

namespace orbits {

inline constexpr int kTextImageHeight = kRows * kCellHeight;  // 400

struct IndexedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // palette indices, row-major
};

// The text screen is 640 x 400, light grey on black; while a line is typed
// its cursor cell is shown inverted (black on light grey).  The graphics
// screen is the 640 x 480 canvas as it stands, its cursor mark included.
IndexedImage renderScreen(const ScreenModel& screen);

// How a front-end's 32-bit pixels hold a colour.
enum class PixelFormat {
  kArgb,       // 0xAARRGGBB (SDL's ARGB8888)
  kRgbaBytes,  // the bytes R, G, B, A in memory, as a canvas takes them
};
// The 16 colours of `palette` as opaque pixels of `format`.
const std::array<std::uint32_t, 16>& palettePixels(
    PixelFormat format, PaletteChoice palette = PaletteChoice::kFaithful);

inline constexpr int kFrameWidth = kCanvasWidth;    // 640
inline constexpr int kFrameHeight = kCanvasHeight;  // 480
// Fills `frame` (resized to kFrameWidth x kFrameHeight, row-major) with the
// screen as renderScreen draws it, in `format`.  The text screen's 400
// pixel rows stand in the middle with black above and below, so that a mode
// switch changes neither a window's size nor its scale.
void buildFrame(const ScreenModel& screen, PixelFormat format, std::vector<std::uint32_t>& frame,
                PaletteChoice palette = PaletteChoice::kFaithful);
// The same frame as colour indices (an animation's frame).
void renderFrame(const ScreenModel& screen, std::vector<std::uint8_t>& frame);

}  // namespace orbits
