// The screen as a picture of colour indices: the canvas while the graphics
// screen is up, else the text grid drawn with the 8 x 16 font.  Shared by
// the front-ends that show or save pixels.
#pragma once

#include <cstdint>
#include <vector>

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

}  // namespace orbits
