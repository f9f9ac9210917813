// links: orbits_window
// The window's picture of the screen model.
#include <gtest/gtest.h>

#include "canvas/font.h"
#include "frontends/window/screenshot.h"
#include "frontends/window/window_frame.h"

namespace orbits {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kGrey = 0xFFAAAAAAu;

std::uint32_t at(const std::vector<std::uint32_t>& frame, int x, int y) {
  return frame[static_cast<std::size_t>(y) * kFrameWidth + x];
}

TEST(WindowFrame, PaletteColours) {
  EXPECT_EQ(paletteArgb(0), kBlack);
  EXPECT_EQ(paletteArgb(1), 0xFF0000AAu);
  EXPECT_EQ(paletteArgb(6), 0xFFAA5500u);
  EXPECT_EQ(paletteArgb(7), kGrey);
  EXPECT_EQ(paletteArgb(15), 0xFFFFFFFFu);
}

TEST(WindowFrame, GraphicsScreenIsTheCanvasInThePalette) {
  ScreenModel screen;
  screen.mode = kGraphicsMode;
  for (int x = 0; x < kCanvasWidth; ++x) screen.pixel(x, 240) = 1;
  screen.pixel(0, 0) = 13;
  screen.pixel(639, 479) = 9;
  screen.cell(0, 0) = 'A';      // the grid alone shows nothing: text is in the pixels
  screen.cursorVisible = true;  // the mark is the canvas's own inverted cell
  std::vector<std::uint32_t> frame;
  buildFrame(screen, frame);
  ASSERT_EQ(frame.size(), static_cast<std::size_t>(640 * 480));
  EXPECT_EQ(at(frame, 0, 0), paletteArgb(13));
  EXPECT_EQ(at(frame, 639, 479), paletteArgb(9));
  for (int x = 0; x < kCanvasWidth; ++x) ASSERT_EQ(at(frame, x, 240), paletteArgb(1)) << x;
  EXPECT_EQ(at(frame, 1, 0), kBlack);
  EXPECT_EQ(at(frame, 320, 239), kBlack);
}

// The text screen stands in pixel rows 40..439; above and below are black.
TEST(WindowFrame, TextScreenCentredInLightGrey) {
  for (const int mode : {kStartupScreen, kTextMode}) {
    ScreenModel screen;
    screen.mode = mode;
    screen.cell(0, 0) = 0xDB;  // the full block
    screen.cell(24, 79) = 0xDB;
    screen.cell(12, 40) = 0x84;  // Д
    screen.pixels.fill(15);      // a canvas left over shows nowhere
    std::vector<std::uint32_t> frame;
    buildFrame(screen, frame);
    for (int y = 0; y < 40; ++y) {
      ASSERT_EQ(at(frame, 0, y), kBlack) << y;
      ASSERT_EQ(at(frame, 639, 479 - y), kBlack) << y;
    }
    for (int line = 0; line < kCellHeight; ++line) {
      for (int bit = 0; bit < kCellWidth; ++bit) {
        const auto pixelOf = [&](std::uint8_t code) {
          return (kFont8x16[code][line] & (0x80 >> bit)) ? kGrey : kBlack;
        };
        ASSERT_EQ(at(frame, bit, 40 + line), pixelOf(0xDB)) << mode;
        ASSERT_EQ(at(frame, 632 + bit, 424 + line), pixelOf(0xDB)) << mode;
        ASSERT_EQ(at(frame, 320 + bit, 40 + 192 + line), pixelOf(0x84)) << mode;
      }
    }
  }
}

TEST(WindowFrame, CursorMarkOnlyWhileALineIsTyped) {
  ScreenModel screen;
  screen.mode = kTextMode;
  screen.cursorRow = 3;
  screen.cursorColumn = 5;
  std::vector<std::uint32_t> frame;
  buildFrame(screen, frame);
  EXPECT_EQ(at(frame, 5 * 8, 40 + 3 * 16), kBlack);
  screen.cursorVisible = true;
  buildFrame(screen, frame);
  // A blank cell inverted: the whole cell light grey, its neighbours not.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(at(frame, 40 + x, 88 + y), kGrey) << x << "," << y;
  EXPECT_EQ(at(frame, 39, 88), kBlack);
  EXPECT_EQ(at(frame, 48, 88), kBlack);
  EXPECT_EQ(at(frame, 40, 104), kBlack);
}

// The window's copy of the screen the program left after a run-time error.
TEST(WindowFrame, TheReportIsHeldInTheTopRowOnceTheModeWasSwitched) {
  const std::string report = "Error 11  at pgm-ctr: 12034";
  for (const bool modeWasSet : {true, false}) {
    SCOPED_TRACE(modeWasSet);
    ScreenModel copy;
    copy.modeWasSet = modeWasSet;
    for (int column = 0; column < kColumns; ++column) copy.cell(3, column) = 'x';  // left standing
    copy.cursorVisible = true;
    copy.cursorRow = 7;  // after the report the console wrote
    const ScreenModel before = copy;
    EXPECT_EQ(placeReport(copy, report), modeWasSet ? 0 : 7);
    for (int row = 0; row < kRows; ++row) {
      std::string expected = before.rowText(row);
      if (modeWasSet) expected = row == 0 ? report : "";
      EXPECT_EQ(copy.rowText(row), expected) << row;
    }
    EXPECT_FALSE(copy.cursorVisible);
  }
}

// The window's words under the report: yellow on black from the row below
// it, wrapped at blanks to 80 columns, cut at the foot of the frame.
TEST(WindowFrame, WordsUnderTheReport) {
  const std::string words =
      std::string(70, 'a') + " " + std::string(70, 'b') + " " + std::string(20, 'c');
  for (const int reportRow : {0, 23, 24}) {
    SCOPED_TRACE(reportRow);
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight,
                                     0xFF123456u);
    drawReportNote(frame, reportRow, words);
    const int first = 40 + (reportRow + 1) * 16;
    // Lines that fit: three, or two below the last row.
    const int lines = std::min(3, (kFrameHeight - first) / 16);
    EXPECT_EQ(lines, reportRow == 24 ? 2 : 3);
    for (int y = 0; y < kFrameHeight; ++y)
      for (int x = 0; x < kFrameWidth; ++x) {
        const int line = y >= first ? (y - first) / 16 : -1;
        const int columns = line == 0 || line == 1 ? 70 : line == 2 ? 20 : 0;
        const bool drawn = line >= 0 && line < lines && x < columns * 8;
        const std::uint32_t got = at(frame, x, y);
        if (drawn) ASSERT_TRUE(got == paletteArgb(14) || got == paletteArgb(0)) << x << "," << y;
        else ASSERT_EQ(got, 0xFF123456u) << x << "," << y;
      }
    // The first letter's glyph in yellow.
    for (int y = 0; y < 16; ++y)
      for (int bit = 0; bit < 8; ++bit)
        ASSERT_EQ(at(frame, bit, first + y),
                  paletteArgb((kFont8x16['a'][y] & (0x80 >> bit)) ? 14 : 0));
  }
}

TEST(WindowScreenshot, NamedByDateAndTimeWithoutOverwriting) {
  std::tm when{};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 7;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 3;
  EXPECT_EQ(screenshotName(when, [](const std::string&) { return false; }),
            "orbits-20240307-090503.png");
  const std::vector<std::string> taken = {"orbits-20240307-090503.png",
                                          "orbits-20240307-090503-2.png"};
  EXPECT_EQ(screenshotName(when,
                           [&](const std::string& n) {
                             return std::find(taken.begin(), taken.end(), n) != taken.end();
                           }),
            "orbits-20240307-090503-3.png");
}

}  // namespace
}  // namespace orbits
