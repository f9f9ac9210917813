#include "frontends/window/key_help.h"

#include <algorithm>

#include "canvas/font.h"
#include "frontends/window/window_frame.h"

namespace orbits {
namespace {

constexpr std::uint8_t kPaper = 1;    // blue
constexpr std::uint8_t kBorder = 11;  // light cyan
constexpr std::uint8_t kSwatchEdge = 0;

// Code page 866 double lines.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kAcross = '\xCD', kDown = '\xBA';

// A framed box of `rows`, `width` characters inside, with a blank each side;
// centred across, its top `top` pixel rows down (centred too when -1).
void drawBox(std::vector<std::uint32_t>& frame, const std::vector<HelpRow>& rows, int width,
             int top) {
  const int boxColumns = width + 4;
  const int boxRows = static_cast<int>(rows.size()) + 2;
  const int left = (kFrameWidth - boxColumns * kCellWidth) / 2;
  if (top < 0) top = std::max(0, (kFrameHeight - boxRows * kCellHeight) / 2);
  const auto put = [&](int row, int column, char code, std::uint8_t ink, std::uint8_t paper) {
    const std::uint8_t* glyph = kFont8x16[static_cast<std::uint8_t>(code)];
    for (int line = 0; line < kCellHeight; ++line) {
      const int y = top + row * kCellHeight + line;
      if (y >= kFrameHeight) return;
      std::uint32_t* out =
          &frame[static_cast<std::size_t>(y) * kFrameWidth + left + column * kCellWidth];
      for (int bit = 0; bit < kCellWidth; ++bit)
        out[bit] = paletteArgb((glyph[line] & (0x80 >> bit)) ? ink : paper);
    }
  };
  // A colour sample: solid, with a black edge round it so that blue shows
  // on the blue paper.
  const auto swatch = [&](int row, int column, std::uint8_t colour) {
    const int x0 = left + column * kCellWidth, y0 = top + row * kCellHeight;
    for (int y = y0; y < std::min(y0 + kCellHeight, kFrameHeight); ++y)
      for (int x = x0; x < x0 + kSwatchWidth * kCellWidth; ++x) {
        const bool edge = y <= y0 + 1 || y >= y0 + kCellHeight - 2 || x == x0 ||
                          x == x0 + kSwatchWidth * kCellWidth - 1;
        frame[static_cast<std::size_t>(y) * kFrameWidth + x] =
            paletteArgb(edge ? kSwatchEdge : colour);
      }
  };
  for (int row = 0; row < boxRows; ++row) {
    const bool edge = row == 0 || row == boxRows - 1;
    for (int column = 0; column < boxColumns; ++column) {
      const bool side = column == 0 || column == boxColumns - 1;
      char code = ' ';
      std::uint8_t ink = kBorder;
      if (edge && side)
        code = row == 0 ? (column == 0 ? kTopLeft : kTopRight)
                        : (column == 0 ? kBottomLeft : kBottomRight);
      else if (edge) code = kAcross;
      else if (side) code = kDown;
      else {
        const HelpRow& content = rows[static_cast<std::size_t>(row - 1)];
        const std::size_t at = static_cast<std::size_t>(column - 2);
        if (column >= 2 && at < content.text.size()) code = content.text[at];
        ink = content.colour;
      }
      put(row, column, code, ink, kPaper);
    }
    if (row == 0 || row == boxRows - 1) continue;
    const HelpRow& content = rows[static_cast<std::size_t>(row - 1)];
    if (content.swatchColumn >= 0) swatch(row, content.swatchColumn + 2, content.swatchColour);
    if (content.swatch2Column >= 0) swatch(row, content.swatch2Column + 2, content.swatch2Colour);
  }
}

}  // namespace

void drawKeyHelp(std::vector<std::uint32_t>& frame, const std::vector<HelpRow>& rows) {
  drawBox(frame, rows, kKeyHelpWidth, -1);
}

void drawNotice(std::vector<std::uint32_t>& frame, const std::string& text) {
  constexpr int kNoticeTop = 2 * kCellHeight;
  const int width = std::min(static_cast<int>(text.size()), kKeyHelpWidth);
  drawBox(frame, {{text.substr(0, static_cast<std::size_t>(width)), kHelpText}}, width, kNoticeTop);
}

std::string windowNotice(const std::string& saved, const std::string& pace, bool fullScreen,
                         bool holdingReport) {
  if (holdingReport) return {};
  if (!saved.empty()) return saved;
  return fullScreen ? pace : std::string();
}

}  // namespace orbits
