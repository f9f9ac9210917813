#include "frontends/window/window_frame.h"

#include <algorithm>

#include "canvas/palette.h"
#include "frontends/common/screen_image.h"
#include "machine/cp866.h"

namespace orbits {

std::uint32_t paletteArgb(std::uint8_t colour) {
  const Rgb& c = kPalette[colour & 15];
  return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

void buildFrame(const ScreenModel& screen, std::vector<std::uint32_t>& frame) {
  frame.assign(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, paletteArgb(0));
  const IndexedImage image = renderScreen(screen);
  const int top = (kFrameHeight - image.height) / 2;
  std::transform(image.pixels.begin(), image.pixels.end(),
                 frame.begin() + static_cast<std::ptrdiff_t>(top) * kFrameWidth, paletteArgb);
}

void placeReport(ScreenModel& copy, const std::string& report) {
  if (copy.modeWasSet) {
    copy.text = ScreenModel::blankText();
    const std::string line = utf8ToCp866(report);
    for (int column = 0; column < kColumns && column < static_cast<int>(line.size()); ++column)
      copy.cell(0, column) = static_cast<std::uint8_t>(line[column]);
  }
  copy.cursorVisible = false;
}

}  // namespace orbits
