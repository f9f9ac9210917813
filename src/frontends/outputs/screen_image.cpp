#include "frontends/outputs/screen_image.h"

#include <algorithm>

#include "canvas/font.h"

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

const std::array<std::uint32_t, 16>& palettePixels(PixelFormat format, PaletteChoice palette) {
  static const auto table = [](PixelFormat f, PaletteChoice p) {
    std::array<std::uint32_t, 16> pixels{};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const Rgb& c = paletteColours(p)[i];
      pixels[i] = f == PixelFormat::kArgb
                      ? 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b
                      // little-endian: R is the lowest byte
                      : 0xFF000000u | std::uint32_t{c.b} << 16 | std::uint32_t{c.g} << 8 | c.r;
    }
    return pixels;
  };
  using Choice = PaletteChoice;
  static const std::array<std::uint32_t, 16> tables[2][2] = {
      {table(PixelFormat::kArgb, Choice::kFaithful), table(PixelFormat::kArgb, Choice::kContrast)},
      {table(PixelFormat::kRgbaBytes, Choice::kFaithful),
       table(PixelFormat::kRgbaBytes, Choice::kContrast)}};
  return tables[format == PixelFormat::kArgb ? 0 : 1][palette == Choice::kFaithful ? 0 : 1];
}

void renderFrame(const ScreenModel& screen, std::vector<std::uint8_t>& frame) {
  if (screen.mode == kGraphicsMode) {  // the canvas fills the frame: one copy
    frame.assign(screen.pixels.begin(), screen.pixels.end());
    return;
  }
  frame.assign(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, 0);
  const IndexedImage image = renderScreen(screen);
  std::copy(
      image.pixels.begin(), image.pixels.end(),
      frame.begin() + static_cast<std::ptrdiff_t>((kFrameHeight - image.height) / 2) * kFrameWidth);
}

void buildFrame(const ScreenModel& screen, PixelFormat format, std::vector<std::uint32_t>& frame,
                PaletteChoice palette) {
  const auto& colours = palettePixels(format, palette);
  std::vector<std::uint8_t> indices;
  renderFrame(screen, indices);
  frame.resize(indices.size());
  std::transform(indices.begin(), indices.end(), frame.begin(),
                 [&colours](std::uint8_t colour) { return colours[colour & 15]; });
}

}  // namespace orbits
