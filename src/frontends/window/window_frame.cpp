#include "frontends/window/window_frame.h"

#include <algorithm>

#include "canvas/font.h"
#include "frontends/help/help_pages.h"
#include "frontends/outputs/screen_image.h"
#include "machine/cp866.h"

namespace orbits {

std::uint32_t paletteArgb(std::uint8_t colour) {
  return palettePixels(PixelFormat::kArgb)[colour & 15];
}

void buildFrame(const ScreenModel& screen, std::vector<std::uint32_t>& frame,
                PaletteChoice palette) {
  buildFrame(screen, PixelFormat::kArgb, frame, palette);
}

int placeReport(ScreenModel& copy, const std::string& report) {
  const int row = copy.modeWasSet ? 0 : copy.cursorRow;
  if (copy.modeWasSet) {
    copy.text = ScreenModel::blankText();
    const std::string line = utf8ToCp866(report);
    for (int column = 0; column < kColumns && column < static_cast<int>(line.size()); ++column)
      copy.cell(0, column) = static_cast<std::uint8_t>(line[column]);
  }
  copy.cursorVisible = false;
  return row;
}

void drawReportNote(std::vector<std::uint32_t>& frame, int reportRow, const std::string& text) {
  constexpr std::uint8_t kInk = 14;  // yellow
  constexpr int kTextTop = (kFrameHeight - kRows * kCellHeight) / 2;
  int y = kTextTop + (reportRow + 1) * kCellHeight;
  for (const std::string& line : wrapText(text, kColumns)) {
    if (y + kCellHeight > kFrameHeight) return;
    for (std::size_t column = 0; column < line.size(); ++column) {
      const std::uint8_t* glyph = kFont8x16[static_cast<std::uint8_t>(line[column])];
      for (int dy = 0; dy < kCellHeight; ++dy)
        for (int bit = 0; bit < kCellWidth; ++bit)
          frame[static_cast<std::size_t>(y + dy) * kFrameWidth + column * kCellWidth + bit] =
              paletteArgb((glyph[dy] & (0x80 >> bit)) ? kInk : 0);
    }
    y += kCellHeight;
  }
}

}  // namespace orbits
