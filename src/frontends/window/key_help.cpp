#include "frontends/window/key_help.h"

#include <algorithm>

#include "canvas/font.h"

namespace orbits {
namespace {

constexpr std::uint8_t kSwatchEdge = 0;  // black
constexpr int kNoticeTop = 2;            // rows of cells
// The hint's box of three rows at the picture's foot: below the text
// screen's first 24 rows, where the first question stands.
constexpr int kHintTop = kWindowGridRows - 3;

}  // namespace

void drawBox(std::vector<std::uint32_t>& frame, const HelpBox& box, PaletteChoice palette) {
  const auto& samples = palettePixels(PixelFormat::kArgb, palette);
  const int left = static_cast<int>(box.left * kCellWidth);
  const int top = static_cast<int>(box.top * kCellHeight);
  for (int row = 0; row < box.rows; ++row)
    for (int column = 0; column < box.columns; ++column) {
      const HelpCell& cell = box.at(row, column);
      const std::uint8_t* glyph = kFont8x16[cell.code];
      const int x0 = left + column * kCellWidth, y0 = top + row * kCellHeight;
      for (int line = 0; line < kCellHeight && y0 + line < kFrameHeight; ++line) {
        if (y0 + line < 0) continue;  // above the picture: cut
        std::uint32_t* out = &frame[static_cast<std::size_t>(y0 + line) * kFrameWidth + x0];
        for (int bit = 0; bit < kCellWidth; ++bit) {
          std::uint8_t colour = (glyph[line] & (0x80 >> bit)) ? cell.ink : kHelpPaper;
          if (cell.swatch) {
            // The sample's edge: its top and bottom two lines, its outer columns.
            const bool first = column == 0 || !box.at(row, column - 1).swatch;
            const bool lastCell = column + 1 == box.columns || !box.at(row, column + 1).swatch;
            const bool edge = line <= 1 || line >= kCellHeight - 2 || (first && bit == 0) ||
                              (lastCell && bit == kCellWidth - 1);
            colour = edge ? kSwatchEdge : cell.ink;
            out[bit] = edge ? paletteArgb(colour) : samples[colour & 15];
            continue;
          }
          out[bit] = paletteArgb(colour);
        }
      }
    }
}

double promptGridRow(const ScreenModel& screen) {
  if (!screen.cursorVisible) return -1;
  if (screen.mode == kGraphicsMode) return screen.cursorRow;
  // The text screen's 25 rows stand centred on the picture's 30.
  return (kWindowGridRows - kRows) / 2.0 + screen.cursorRow;
}

void drawKeyHelp(std::vector<std::uint32_t>& frame, const std::vector<HelpRow>& page, double keep,
                 PaletteChoice palette) {
  drawBox(frame, helpBox(page, kWindowGridColumns, kWindowGridRows, -1, keep), palette);
}

void drawNotice(std::vector<std::uint32_t>& frame, const std::string& text) {
  drawBox(frame, noticeBox(text, kWindowGridColumns, kNoticeTop));
}

void drawHint(std::vector<std::uint32_t>& frame, const std::string& text) {
  drawBox(frame, noticeBox(text, kWindowGridColumns, kHintTop));
}

std::string windowNotice(const std::string& own, const std::string& pause, const std::string& pace,
                         bool fullScreen, bool holdingReport) {
  if (holdingReport) return {};
  if (!own.empty()) return own;
  if (!pause.empty()) return pause;
  return fullScreen ? pace : std::string();
}

}  // namespace orbits
