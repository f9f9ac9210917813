// links: orbits_window
// The help box's cells as the window draws them: each cell's glyph in its
// ink on the blue paper at the box's place (half cells too), a colour sample
// solid inside a black edge, nothing outside the box; and which notice is
// drawn.
#include <gtest/gtest.h>

#include "canvas/font.h"
#include "frontends/window/key_help.h"
#include "frontends/window/window_frame.h"

namespace orbits {
namespace {

constexpr std::uint32_t kUnder = 0xFF123456u;

std::vector<std::uint32_t> blankFrame() {
  return std::vector<std::uint32_t>(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, kUnder);
}

// Whether exactly the pixels of the rectangle from (left, top), `width` x
// `height`, were drawn over.
::testing::AssertionResult drawnOnly(const std::vector<std::uint32_t>& frame, int left, int top,
                                     int width, int height) {
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x) {
      const bool inside = y >= top && y < top + height && x >= left && x < left + width;
      if ((frame[static_cast<std::size_t>(y) * kFrameWidth + x] == kUnder) == inside)
        return ::testing::AssertionFailure() << "pixel " << x << "," << y;
    }
  return ::testing::AssertionSuccess();
}

TEST(WindowKeyHelp, CellsDrawnWithTheFontWhereTheBoxStands) {
  // A row with a sample, on a box centred by half a cell across and down.
  HelpRow row{"Ab   z", kHelpHeading, 2, 9};
  HelpBox box = helpBox({row}, kWindowGridColumns - 1, kWindowGridRows, -1);
  ASSERT_EQ(box.left, 0.5);
  auto frame = blankFrame();
  drawBox(frame, box);
  const int left = kCellWidth / 2, top = static_cast<int>(box.top * kCellHeight);
  EXPECT_EQ(top % kCellHeight, kCellHeight / 2);
  EXPECT_TRUE(drawnOnly(frame, left, top, box.columns * kCellWidth, box.rows * kCellHeight));
  const auto pixel = [&](int row, int column, int line, int bit) {
    return frame[static_cast<std::size_t>(top + row * kCellHeight + line) * kFrameWidth + left +
                 column * kCellWidth + bit];
  };
  // Each glyph cell: the font's bits in the cell's ink, else the paper.
  for (const auto& [r, column] : {std::pair{0, 0}, std::pair{1, 2}, std::pair{1, 7}})
    for (int line = 0; line < kCellHeight; ++line)
      for (int bit = 0; bit < kCellWidth; ++bit) {
        const HelpCell& cell = box.at(r, column);
        const bool set = kFont8x16[cell.code][line] & (0x80 >> bit);
        ASSERT_EQ(pixel(r, column, line, bit), paletteArgb(set ? cell.ink : kHelpPaper))
            << r << "," << column;
      }
  EXPECT_EQ(box.at(0, 0).ink, kHelpFrame);
  EXPECT_EQ(box.at(1, 2).ink, kHelpHeading);
  // The sample: two cells from column 2 + 2, black edge round blue.
  const int s = kHelpBoxMargin + 2;
  for (int line = 0; line < kCellHeight; ++line)
    for (int x = 0; x < kSwatchWidth * kCellWidth; ++x) {
      const bool edge =
          line <= 1 || line >= kCellHeight - 2 || x == 0 || x == kSwatchWidth * kCellWidth - 1;
      ASSERT_EQ(pixel(1, s + x / kCellWidth, line, x % kCellWidth), paletteArgb(edge ? 0 : 9))
          << line << "," << x;
    }
  EXPECT_EQ(pixel(1, s + kSwatchWidth, 8, 0), paletteArgb(kHelpPaper));
}

// The line being typed stays in sight: its pixel rows on the text screen
// (centred, half a cell down the grid) or the graphics screen untouched.
TEST(WindowKeyHelp, PageOffTheRowOfTheLineTyped) {
  const auto page = helpPages(nullptr, false, HelpFrontend::kWindow, kWindowHelpRows)[0];
  ScreenModel screen;
  EXPECT_EQ(promptGridRow(screen), -1) << "no line typed";
  screen.cursorVisible = true;
  const struct {
    int mode, cursorRow;
    double gridRow;
  } cases[] = {
      {kTextMode, 1, 3.5}, {kTextMode, 12, 14.5}, {kTextMode, 23, 25.5}, {kGraphicsMode, 2, 2}};
  for (const auto& c : cases) {
    screen.mode = c.mode;
    screen.cursorRow = c.cursorRow;
    ASSERT_EQ(promptGridRow(screen), c.gridRow);
    auto frame = blankFrame();
    drawKeyHelp(frame, page, promptGridRow(screen));
    const int first = static_cast<int>(c.gridRow * kCellHeight);
    for (int y = first; y < first + kCellHeight; ++y)
      for (int x = 0; x < kFrameWidth; ++x)
        ASSERT_EQ(frame[static_cast<std::size_t>(y) * kFrameWidth + x], kUnder)
            << c.cursorRow << ": pixel " << x << "," << y;
  }
}

// The hint in the notice's box at the picture's foot, its last three cell
// rows, across the middle.
TEST(WindowKeyHelp, HintAtTheFoot) {
  auto frame = blankFrame();
  drawHint(frame, "F1: help in English");
  const int width = (19 + 4) * kCellWidth;
  EXPECT_TRUE(drawnOnly(frame, (kFrameWidth - width) / 2, kFrameHeight - 3 * kCellHeight, width,
                        3 * kCellHeight));
}

// The help's page centred over the picture, the notice near the top across
// the middle; a box taller than the picture cut at its foot.
TEST(WindowKeyHelp, PagesAndNoticesWhereTheyStand) {
  const auto page = helpPages(nullptr, false, HelpFrontend::kWindow, kWindowHelpRows)[1];
  const int boxRows = static_cast<int>(page.size()) + 2,
            boxWidth = (kKeyHelpWidth + 4) * kCellWidth;
  auto frame = blankFrame();
  drawKeyHelp(frame, page);
  EXPECT_TRUE(drawnOnly(frame, (kFrameWidth - boxWidth) / 2,
                        (kFrameHeight - boxRows * kCellHeight) / 2, boxWidth,
                        boxRows * kCellHeight));
  for (const std::string text :
       {"pace: 250 steps/s", "screen saved in orbits-20261224-083700-2.png"}) {
    frame = blankFrame();
    drawNotice(frame, text);
    const int width = (static_cast<int>(text.size()) + 4) * kCellWidth;
    EXPECT_TRUE(
        drawnOnly(frame, (kFrameWidth - width) / 2, 2 * kCellHeight, width, 3 * kCellHeight))
        << text;
  }
  frame = blankFrame();
  drawBox(frame, helpBox(std::vector<HelpRow>(40, {"x", kHelpText}), kWindowGridColumns,
                         kWindowGridRows, -1));
  EXPECT_TRUE(drawnOnly(frame, kCellWidth, 0, boxWidth, kFrameHeight));
}

TEST(WindowKeyHelp, WhichNoticeIsDrawn) {
  struct Case {
    const char* saved;
    const char* pause;
    const char* pace;
    bool fullScreen, holdingReport;
    const char* drawn;
  };
  constexpr const char* kPaused = "paused, any key goes on - pace: 250 steps/s";
  const Case cases[] = {
      {"", "", "pace: 250 steps/s", false, false, ""},  // the title tells the pace
      {"", "", "pace: 250 steps/s", true, false, "pace: 250 steps/s"},
      {"screen saved in a.png", "", "", false, false, "screen saved in a.png"},
      {"screen saved in a.png", kPaused, "paused", true, false, "screen saved in a.png"},
      {"screen saved in a.png", kPaused, "paused", true, true, ""},  // the report is to be read
      {"", "", "", true, false, ""},
      // The pause shows as long as it holds, in a window too, over a pace change.
      {"", kPaused, "", false, false, kPaused},
      {"", kPaused, "pace: 250 steps/s", true, false, kPaused},
      {"", kPaused, "", false, true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(windowNotice(c.saved, c.pause, c.pace, c.fullScreen, c.holdingReport), c.drawn)
        << c.saved << "|" << c.pause << "|" << c.pace << "|" << c.fullScreen << c.holdingReport;
}

}  // namespace
}  // namespace orbits
