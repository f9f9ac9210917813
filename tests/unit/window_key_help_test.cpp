// links: orbits_window
// F1's help in the window: the box a page is painted in over the picture,
// its colour samples, and the notices.
#include <gtest/gtest.h>

#include "canvas/font.h"
#include "frontends/window/key_help.h"
#include "frontends/window/window_frame.h"

namespace orbits {
namespace {

TEST(WindowKeyHelp, PaintedInABoxOverThePicture) {
  constexpr std::uint32_t kUnder = 0xFF123456u;
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, kUnder);
  const auto pages = helpPages(nullptr, false, kWindowHelpRows);
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<HelpRow>& keys = pages[1];
  drawKeyHelp(frame, keys);
  const int boxRows = static_cast<int>(keys.size()) + 2;
  const int top = (kFrameHeight - boxRows * kCellHeight) / 2;
  const int left = (kFrameWidth - (kKeyHelpWidth + 4) * kCellWidth) / 2;
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x) {
      const bool inside =
          y >= top && y < top + boxRows * kCellHeight && x >= left && x < kFrameWidth - left;
      ASSERT_EQ(frame[static_cast<std::size_t>(y) * kFrameWidth + x] == kUnder, !inside)
          << x << "," << y;
    }
  // The top left corner and the heading's first letter, each on blue paper.
  const auto cellMatches = [&](int row, int column, std::uint8_t code, std::uint8_t ink) {
    for (int line = 0; line < kCellHeight; ++line)
      for (int bit = 0; bit < kCellWidth; ++bit) {
        const bool set = kFont8x16[code][line] & (0x80 >> bit);
        const std::size_t at =
            static_cast<std::size_t>(top + row * kCellHeight + line) * kFrameWidth + left +
            column * kCellWidth + bit;
        if (frame[at] != paletteArgb(set ? ink : 1)) return false;
      }
    return true;
  };
  EXPECT_TRUE(cellMatches(0, 0, 0xC9, 11));
  EXPECT_TRUE(cellMatches(1, 2, 'K', 14));
  EXPECT_TRUE(cellMatches(2, 4, 'd', 15));  // "digits"
}

// The bodies' colour samples: solid in the body's colour inside a black
// edge, so that Neptune's blue shows on the blue paper.
TEST(WindowKeyHelp, ColourSamplesOfTheBodies) {
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, 0);
  const std::vector<HelpRow> page = helpPages(nullptr, false, kWindowHelpRows)[0];
  drawKeyHelp(frame, page);
  const int top = (kFrameHeight - (static_cast<int>(page.size()) + 2) * kCellHeight) / 2;
  const int left = (kFrameWidth - (kKeyHelpWidth + 4) * kCellWidth) / 2;
  int samples = 0;
  for (std::size_t r = 0; r < page.size(); ++r)
    for (const auto& [column, colour] : {std::pair{page[r].swatchColumn, page[r].swatchColour},
                                         std::pair{page[r].swatch2Column, page[r].swatch2Colour}}) {
      if (column < 0) continue;
      ++samples;
      const int x = left + (column + 2) * kCellWidth,
                y = top + (static_cast<int>(r) + 1) * kCellHeight;
      const auto at = [&](int dx, int dy) {
        return frame[static_cast<std::size_t>(y + dy) * kFrameWidth + x + dx];
      };
      EXPECT_EQ(at(0, 8), paletteArgb(0));
      EXPECT_EQ(at(kSwatchWidth * kCellWidth - 1, 8), paletteArgb(0));
      EXPECT_EQ(at(0, 0), paletteArgb(0));
      for (int dx = 1; dx < kSwatchWidth * kCellWidth - 1; ++dx)
        EXPECT_EQ(at(dx, 8), paletteArgb(colour)) << dx;
      EXPECT_EQ(at(kSwatchWidth * kCellWidth, 8), paletteArgb(1));  // the paper again
    }
  EXPECT_EQ(samples, 10);
}

TEST(WindowKeyHelp, NoticeInASmallBoxNearTheTop) {
  constexpr std::uint32_t kUnder = 0xFF123456u;
  for (const std::string text :
       {"pace: 250 steps/s", "screen saved in orbits-20261224-083700-2.png"}) {
    SCOPED_TRACE(text);
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, kUnder);
    drawNotice(frame, text);
    const int top = 2 * kCellHeight;
    const int columns = static_cast<int>(text.size()) + 4;
    const int left = (kFrameWidth - columns * kCellWidth) / 2;
    for (int y = 0; y < kFrameHeight; ++y)
      for (int x = 0; x < kFrameWidth; ++x) {
        const bool inside =
            y >= top && y < top + 3 * kCellHeight && x >= left && x < left + columns * kCellWidth;
        ASSERT_EQ(frame[static_cast<std::size_t>(y) * kFrameWidth + x] == kUnder, !inside)
            << x << "," << y;
      }
    for (std::size_t i = 0; i < text.size(); ++i)
      for (int line = 0; line < kCellHeight; ++line)
        for (int bit = 0; bit < kCellWidth; ++bit) {
          const bool set = kFont8x16[static_cast<std::uint8_t>(text[i])][line] & (0x80 >> bit);
          const std::size_t at = static_cast<std::size_t>(top + kCellHeight + line) * kFrameWidth +
                                 left + (static_cast<int>(i) + 2) * kCellWidth + bit;
          ASSERT_EQ(frame[at], paletteArgb(set ? 15 : 1)) << "character " << i;
        }
  }
}

TEST(WindowKeyHelp, WhichNoticeIsDrawn) {
  struct Case {
    const char* saved;
    const char* pace;
    bool fullScreen, holdingReport;
    const char* drawn;
  };
  const Case cases[] = {
      {"", "pace: 250 steps/s", false, false, ""},  // the title tells the pace
      {"", "pace: 250 steps/s", true, false, "pace: 250 steps/s"},
      {"screen saved in a.png", "", false, false, "screen saved in a.png"},
      {"screen saved in a.png", "paused", true, false, "screen saved in a.png"},
      {"screen saved in a.png", "paused", true, true, ""},  // the report is to be read
      {"", "", true, false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(windowNotice(c.saved, c.pace, c.fullScreen, c.holdingReport), c.drawn)
        << c.saved << "|" << c.pace << "|" << c.fullScreen << c.holdingReport;
}

}  // namespace
}  // namespace orbits
