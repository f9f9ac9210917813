#include "frontends/outputs/screen_image.h"

#include "canvas/font.h"
#include "canvas/palette.h"

namespace orbits {

IndexedImage renderScreen(const ScreenModel& screen) {
  IndexedImage image;
  image.width = kCanvasWidth;
  if (screen.mode == kGraphicsMode) {
    image.height = kCanvasHeight;
    image.pixels.assign(screen.pixels.begin(), screen.pixels.end());
    return image;
  }
  image.height = kTextImageHeight;
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const bool inverted =
          screen.cursorVisible && row == screen.cursorRow && column == screen.cursorColumn;
      const std::uint8_t ink = inverted ? 0 : kTextColour;
      const std::uint8_t paper = inverted ? kTextColour : 0;
      const std::uint8_t* glyph = kFont8x16[screen.cell(row, column)];
      for (int line = 0; line < kCellHeight; ++line) {
        std::uint8_t* out =
            &image.pixels[(row * kCellHeight + line) * image.width + column * kCellWidth];
        for (int bit = 0; bit < kCellWidth; ++bit)
          out[bit] = (glyph[line] & (0x80 >> bit)) ? ink : paper;
      }
    }
  }
  return image;
}

}  // namespace orbits
