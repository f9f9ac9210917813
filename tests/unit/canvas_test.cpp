// links: orbits_canvas
#include "canvas/canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/font.h"
#include "machine/numeric.h"

namespace orbits {
namespace {

class CanvasTest : public ::testing::Test {
 protected:
  ScreenModel& screen() { return machine.screen; }

  void graphics() { canvas.setScreenMode(kGraphicsMode); }

  // The program's window for the edge cases: (-10, 8)-(10, -8).
  void standardWindow() {
    graphics();
    canvas.setWindow(-10, 8, 10, -8);
  }

  int count(std::uint8_t colour) const {
    int n = 0;
    for (auto c : machine.screen.pixels) n += c == colour;
    return n;
  }

  // The pixel rows from y0 to y1, columns x0 to x1, one hex digit per pixel.
  std::string region(int x0, int y0, int x1, int y1) const {
    std::string out;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) out += "0123456789abcdef"[machine.screen.pixel(x, y)];
      out += '\n';
    }
    return out;
  }

  Machine machine;
  Canvas canvas{machine};
};

// ---- screen modes ---------------------------------------------------------

TEST_F(CanvasTest, FirstTextModeRecreatesTheStartUpScreen) {
  screen().cell(3, 4) = 'x';
  screen().cursorRow = 5;
  screen().cursorColumn = 6;
  canvas.setScreenMode(kTextMode);
  EXPECT_EQ(screen().mode, kTextMode);
  EXPECT_TRUE(screen().modeWasSet);
  EXPECT_EQ(screen().cell(3, 4), kBlank);
  EXPECT_EQ(screen().cursorRow, 0);
  EXPECT_EQ(screen().cursorColumn, 0);

  // The same mode again clears nothing.
  screen().cell(3, 4) = 'x';
  screen().cursorRow = 5;
  canvas.setScreenMode(kTextMode);
  EXPECT_EQ(screen().cell(3, 4), 'x');
  EXPECT_EQ(screen().cursorRow, 5);
}

TEST_F(CanvasTest, GraphicsModeTwiceKeepsPictureCursorAndWindow) {
  standardWindow();
  canvas.plotPoint(0, 0, 4);
  screen().cursorRow = 3;
  canvas.setScreenMode(kGraphicsMode);
  EXPECT_EQ(screen().pixel(320, 240), 4);
  EXPECT_EQ(screen().cursorRow, 3);
  ASSERT_TRUE(canvas.window().active);
  canvas.plotPoint(-10, 8, 2);
  EXPECT_EQ(screen().pixel(0, 0), 2);
}

TEST_F(CanvasTest, ModeChangeBlanksEverythingAndSwitchesTheWindowOff) {
  standardWindow();
  canvas.plotPoint(0, 0, 4);
  screen().cell(0, 0) = 'A';
  screen().cursorRow = 7;
  canvas.setScreenMode(kTextMode);
  canvas.setScreenMode(kGraphicsMode);
  EXPECT_EQ(count(0), kCanvasWidth * kCanvasHeight);
  EXPECT_EQ(screen().text, ScreenModel::blankText());
  EXPECT_EQ(screen().cursorRow, 0);
  EXPECT_FALSE(canvas.window().active);
  // Without a window, coordinates are pixels.
  canvas.plotPoint(3, 5, 9);
  EXPECT_EQ(screen().pixel(3, 5), 9);
}

TEST_F(CanvasTest, OtherModesAreRefusedAndChangeNothing) {
  graphics();
  canvas.plotPoint(1, 1, 6);
  for (int mode : {1, 2, 7, 11, 13, -1, 256 + 12}) {
    SCOPED_TRACE(mode);
    const int line = __LINE__ + 2;
    try {
      canvas.setScreenMode(mode);
      ADD_FAILURE() << "no error";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code, 5);
      EXPECT_EQ(e.location, line);
    }
    EXPECT_EQ(screen().mode, kGraphicsMode);
    EXPECT_EQ(screen().pixel(1, 1), 6);
  }
}

TEST_F(CanvasTest, DrawingOnTheTextScreenIsRefused) {
  for (bool startUp : {true, false}) {
    SCOPED_TRACE(startUp ? "start-up screen" : "mode 0");
    if (!startUp) canvas.setScreenMode(kTextMode);
    EXPECT_THROW(canvas.setWindow(-1, 1, 1, -1), RunTimeError);
    EXPECT_THROW(canvas.drawLine(0, 0, 5, 0, 1), RunTimeError);
    EXPECT_THROW(canvas.plotPoint(1, 1), RunTimeError);
    const int line = __LINE__ + 2;
    try {
      canvas.plotPoint(1, 1, 3);
      ADD_FAILURE() << "no error";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code, 5);
      EXPECT_EQ(e.location, line);
    }
  }
  EXPECT_EQ(count(0), kCanvasWidth * kCanvasHeight);
}

// ---- the world window -------------------------------------------------------

TEST_F(CanvasTest, WindowCornersInEitherOrderGiveTheSameMapping) {
  graphics();
  struct Corners {
    float x1, y1, x2, y2;
  };
  for (const Corners c : {Corners{-10, 8, 10, -8}, Corners{10, -8, -10, 8}, Corners{-10, -8, 10, 8},
                          Corners{10, 8, -10, -8}}) {
    SCOPED_TRACE(testing::Message() << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2);
    canvas.setWindow(c.x1, c.y1, c.x2, c.y2);
    const WorldWindow& w = canvas.window();
    EXPECT_TRUE(w.active);
    EXPECT_EQ(w.xMin, -10);
    EXPECT_EQ(w.xMax, 10);
    EXPECT_EQ(w.yMin, -8);
    EXPECT_EQ(w.yMax, 8);
    EXPECT_EQ(w.scaleX, 31.95f);
    EXPECT_EQ(w.scaleY, 29.9375f);
  }
}

TEST_F(CanvasTest, ScaleIsWorkedOutInExtendedAndStoredOnce) {
  // The width of (-0.1, 10.37) rounded to a single first would give
  // another scale.
  graphics();
  canvas.setWindow(10.37f, 1, -0.1f, 0);
  const float once = singleOf(Ext(639) / (Ext(10.37f) - -0.1f));
  const float twice = static_cast<float>(639.0L / (10.37f - -0.1f));
  ASSERT_NE(once, twice);
  EXPECT_EQ(canvas.window().scaleX, once);
}

TEST_F(CanvasTest, WindowWithoutWidthOrHeightIsRefused) {
  graphics();
  EXPECT_THROW(canvas.setWindow(1, 0, 1, 5), RunTimeError);
  EXPECT_THROW(canvas.setWindow(0, 1, 5, 1), RunTimeError);
  try {
    canvas.setWindow(1, 0, 1, 5);
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, 5);
  }
  EXPECT_FALSE(canvas.window().active);
}

TEST_F(CanvasTest, WindowEdgesFallOnTheOutermostPixels) {
  standardWindow();
  canvas.plotPoint(-10, 8);
  canvas.plotPoint(10, -8);
  canvas.plotPoint(0, 0, 3);
  EXPECT_EQ(screen().pixel(0, 0), 15);
  EXPECT_EQ(screen().pixel(639, 479), 15);
  EXPECT_EQ(screen().pixel(320, 240), 3);  // 319.500008 and 239.5 rounded
  EXPECT_EQ(count(0), kCanvasWidth * kCanvasHeight - 3);
  // Just outside the window: off the screen, silently.
  canvas.plotPoint(10.1f, 0);
  canvas.plotPoint(0, -8.1f);
  EXPECT_EQ(count(0), kCanvasWidth * kCanvasHeight - 3);
}

TEST_F(CanvasTest, HalfwayPixelsRoundToEven) {
  graphics();  // no window: coordinates are pixels
  struct Case {
    float x, y;
    int px, py;
  };
  for (const Case c :
       {Case{319.5f, 238.5f, 320, 238}, Case{0.5f, 1.5f, 0, 2}, Case{-0.5f, 2.5f, 0, 2},
        Case{638.5f, 478.5f, 638, 478}, Case{10.4f, 10.6f, 10, 11}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    screen().pixels.fill(0);
    canvas.plotPoint(c.x, c.y, 5);
    EXPECT_EQ(screen().pixel(c.px, c.py), 5);
    EXPECT_EQ(count(5), 1);
  }
  screen().pixels.fill(0);
  canvas.plotPoint(639.5f, 0, 5);  // 640: off the screen
  EXPECT_EQ(count(5), 0);
}

TEST_F(CanvasTest, PointBeyondSixteenBitsIsDrawnNowhereWithoutFault) {
  graphics();
  canvas.setWindow(-1, 1, 1, -1);
  ASSERT_EQ(canvas.window().scaleX, 319.5f);
  canvas.plotPoint(1000, 0);   // 1001 x 319.5 = 319819.5
  canvas.plotPoint(0, -1000);  // 479 + 999 x 239.5
  canvas.plotPoint(-1000, 0, 4);
  EXPECT_EQ(count(0), kCanvasWidth * kCanvasHeight);
  // The edge of the 16-bit range itself, without a window.
  canvas.setScreenMode(kTextMode);
  graphics();
  canvas.plotPoint(32767, -32768);
  canvas.plotPoint(32767.5f, 0);  // rounds to 32768
  canvas.plotPoint(-32768.5f, 0);
  EXPECT_EQ(count(0), kCanvasWidth * kCanvasHeight);
}

// ---- lines ---------------------------------------------------------------

TEST_F(CanvasTest, AxesCoverWholeRowAndColumnOfTheOrigin) {
  standardWindow();
  canvas.drawLine(-10, 0, 10, 0, 1);
  EXPECT_EQ(count(1), 640);
  for (int x = 0; x < kCanvasWidth; ++x) ASSERT_EQ(screen().pixel(x, 240), 1) << x;
  canvas.drawLine(0, 8, 0, -8, 2);
  EXPECT_EQ(count(2), 480);
  for (int y = 0; y < kCanvasHeight; ++y) ASSERT_EQ(screen().pixel(320, y), 2) << y;
}

TEST_F(CanvasTest, BresenhamSetsBothEndsAndOnePixelPerStep) {
  graphics();
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    screen().pixels.fill(0);
    if (reversed) canvas.drawLine(13, 20, 10, 10, 6);
    else canvas.drawLine(10, 10, 13, 20, 6);
    EXPECT_EQ(count(6), 11);
    EXPECT_EQ(screen().pixel(10, 10), 6);
    EXPECT_EQ(screen().pixel(13, 20), 6);
    int previous = 10;
    for (int y = 10; y <= 20; ++y) {
      int hits = 0, at = -1;
      for (int x = 10; x <= 13; ++x)
        if (screen().pixel(x, y) == 6) ++hits, at = x;
      EXPECT_EQ(hits, 1) << "row " << y;
      EXPECT_LE(at - previous, 1) << "row " << y;  // connected, never backwards
      EXPECT_GE(at, previous) << "row " << y;
      previous = at;
    }
  }
  screen().pixels.fill(0);
  canvas.drawLine(7, 7, 7, 7, 3);  // one point
  EXPECT_EQ(count(3), 1);
  EXPECT_EQ(screen().pixel(7, 7), 3);
}

TEST_F(CanvasTest, LinesAreClippedToTheScreen) {
  graphics();  // pixel coordinates
  struct Case {
    const char* name;
    float x1, y1, x2, y2;
    std::vector<std::pair<int, int>> pixels;
    int total;
  };
  const std::vector<Case> cases = {
      {"row across", -100, 10, 700, 10, {{0, 10}, {639, 10}}, 640},
      {"column across", 5, -50, 5, 1000, {{5, 0}, {5, 479}}, 480},
      {"diagonal in from the top left", -10, -10, 10, 10, {{0, 0}, {10, 10}}, 11},
      {"diagonal out at the bottom right", 630, 470, 700, 540, {{630, 470}, {639, 479}}, 10},
      {"touches the corner", -5, 5, 5, -5, {{0, 0}}, 1},
      {"wholly off", -10, -10, -5, -20, {}, 0},
      {"off, beside the screen", 700, 0, 700, 479, {}, 0},
      {"beyond the corner", 645, -5, 650, -10, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen().pixels.fill(0);
    canvas.drawLine(c.x1, c.y1, c.x2, c.y2, 12);
    EXPECT_EQ(count(12), c.total);
    for (auto [x, y] : c.pixels) EXPECT_EQ(screen().pixel(x, y), 12) << x << ", " << y;
  }
}

TEST_F(CanvasTest, LineBeyondSixteenBitsIsAnOverflowAndDrawsNothing) {
  graphics();
  canvas.setWindow(-1, 1, 1, -1);
  const int line = __LINE__ + 2;
  try {
    canvas.drawLine(-1000, 0, 0, 0, 1);
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, 6);
    EXPECT_EQ(e.location, line);
  }
  EXPECT_THROW(canvas.drawLine(0, 0, 0, 1000, 1), RunTimeError);
  EXPECT_EQ(count(0), kCanvasWidth * kCanvasHeight);
  // Far off the screen but within the range: clipped silently.
  canvas.drawLine(-100, 0, 100, 0, 1);
  EXPECT_EQ(count(1), 640);
}

// ---- colours ---------------------------------------------------------------

TEST_F(CanvasTest, ColoursAreReducedToTheirLowFourBits) {
  graphics();
  struct Case {
    int given, drawn;
  };
  for (const Case c : {Case{-1, 15}, Case{16, 0}, Case{17, 1}, Case{13, 13}, Case{15, 15},
                       Case{-16, 0}, Case{-2, 14}, Case{32767, 15}, Case{-32768, 0}}) {
    SCOPED_TRACE(c.given);
    screen().pixels.fill(8);
    canvas.plotPoint(4, 4, c.given);
    EXPECT_EQ(screen().pixel(4, 4), c.drawn);
    canvas.drawLine(0, 9, 3, 9, c.given);
    EXPECT_EQ(region(0, 9, 4, 9), std::string(4, "0123456789abcdef"[c.drawn]) + "8\n");
  }
  screen().pixels.fill(8);
  canvas.plotPoint(4, 4);
  EXPECT_EQ(screen().pixel(4, 4), 15);
}

TEST_F(CanvasTest, DrawingMovesTheGenerationOn) {
  graphics();
  auto before = screen().generation;
  canvas.plotPoint(1, 1);
  EXPECT_GT(screen().generation, before);
  before = screen().generation;
  canvas.drawLine(0, 0, 4, 0, 2);
  EXPECT_GT(screen().generation, before);
}

TEST_F(CanvasTest, PointsOfAStepAreDrawnAsPointByPointUnderOneChange) {
  // On the screen, on its edges, off it, beyond the 16-bit pixel range; the
  // later of two points on one pixel wins, colours reduced as for one point.
  const std::vector<float> xs = {0, -10, 10, 10.1f, 3, 1000, 32767.5f, 3, -4};
  const std::vector<float> ys = {0, 8, -8, 0, 2, 0, 0, 2, -1};
  const std::vector<std::int16_t> colours = {4, 2, 9, 5, 6, 7, 8, 17, -1};
  Machine single;
  Canvas one(single);
  for (Canvas* c : {&canvas, &one}) {
    c->setScreenMode(kGraphicsMode);
    c->setWindow(-10, 8, 10, -8);
  }
  for (std::size_t i = 0; i < xs.size(); ++i) one.plotPoint(xs[i], ys[i], colours[i]);
  const auto before = screen().generation;
  canvas.plotPoints(xs, ys, colours);
  EXPECT_EQ(screen().pixels, single.screen.pixels);
  EXPECT_EQ(screen().generation, before + 1);
  EXPECT_EQ(screen().pixel(415, 180), 1);  // (3, 2): 17, the later point's colour

  // Nothing on the screen: no change to show.
  const std::vector<float> far = {11, -1000};
  canvas.plotPoints(far, far, std::vector<std::int16_t>{3, 3});
  EXPECT_EQ(screen().generation, before + 1);
  EXPECT_EQ(screen().pixels, single.screen.pixels);
}

TEST_F(CanvasTest, PointsOnTheTextScreenAreRefusedUnlessThereAreNone) {
  canvas.setScreenMode(kTextMode);
  canvas.plotPoints({}, {}, {});
  const std::vector<float> at = {1};
  const std::vector<std::int16_t> colour = {3};
  const int line = __LINE__ + 2;
  try {
    canvas.plotPoints(at, at, colour);
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, 5);
    EXPECT_EQ(e.location, line);
  }
}

// ---- text cells on the graphics screen ---------------------------------------

TEST_F(CanvasTest, InvertCellTwiceRestoresTheCell) {
  graphics();
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 32; ++x) screen().pixel(x, y) = static_cast<std::uint8_t>((x + y) % 16);
  const auto original = screen().pixels;
  invertCellPixels(screen(), 1, 2);  // pixels 16..23 of rows 16..31
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool inside = x >= 16 && x < 24 && y >= 16 && y < 32;
      const int c = original[y * kCanvasWidth + x];
      ASSERT_EQ(screen().pixel(x, y), inside ? 15 - c : c) << x << ", " << y;
    }
  invertCellPixels(screen(), 1, 2);
  EXPECT_EQ(screen().pixels, original);
}

TEST_F(CanvasTest, CharactersPaintTheirWholeCell) {
  graphics();
  screen().pixels.fill(4);                      // the drawing under the text
  const std::string day = " \x84\x85\x8D\x9C";  // " ДЕНЬ"
  for (int i = 0; i < 5; ++i) paintCell(screen(), 0, 6 + i, static_cast<std::uint8_t>(day[i]));
  int glyphPixels = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 40; x < 96; ++x) {
      const int c = screen().pixel(x, y);
      if (y >= 16 || x < 48 || x > 87) {
        ASSERT_EQ(c, 4) << x << ", " << y;
        continue;
      }
      const std::uint8_t code = static_cast<std::uint8_t>(day[(x - 48) / 8]);
      const bool set = kFont8x16[code][y] & (0x80 >> (x % 8));
      ASSERT_EQ(c, set ? 15 : 0) << x << ", " << y;
      glyphPixels += set;
    }
  EXPECT_GT(glyphPixels, 40);  // four letters, not blanks

  // The same text again over points drawn into it, on glyph pixels and
  // blank ones: the cells come out whole as before.
  const auto painted = screen().pixels;
  for (const int x : {48, 50, 57, 63, 80, 87}) screen().pixel(x, x % 16) = 4;
  for (int i = 0; i < 5; ++i) paintCell(screen(), 0, 6 + i, static_cast<std::uint8_t>(day[i]));
  EXPECT_EQ(screen().pixels, painted);
}

// A character printed again over a cell that still shows it is not painted
// again; whatever changed the cell's pixels in between makes it painted.
TEST_F(CanvasTest, CharactersArePaintedAgainWhereTheirCellChanged) {
  const auto showsGlyph = [&](int row, int column, std::uint8_t code) {
    for (int line = 0; line < kCellHeight; ++line)
      for (int bit = 0; bit < kCellWidth; ++bit) {
        const bool set = kFont8x16[code][line] & (0x80 >> bit);
        if (screen().pixel(column * kCellWidth + bit, row * kCellHeight + line) != (set ? 15 : 0))
          return false;
      }
    return true;
  };
  const struct {
    const char* what;
    void (*change)(Canvas&, ScreenModel&);
  } cases[] = {
      {"a point", [](Canvas& c, ScreenModel&) { c.plotPoint(19, 2, 4); }},
      {"a line", [](Canvas& c, ScreenModel&) { c.drawLine(0, 5, 639, 5, 2); }},
      {"an inverted cell", [](Canvas&, ScreenModel& s) { invertCellPixels(s, 0, 2); }},
      {"the screen mode",
       [](Canvas& c, ScreenModel&) {
         c.setScreenMode(kTextMode);
         c.setScreenMode(kGraphicsMode);
       }},
      {"pixels written directly",
       [](Canvas&, ScreenModel& s) {
         s.pixels.fill(9);
         s.forgetGlyphs();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    graphics();
    paintCell(screen(), 0, 2, 'A');
    c.change(canvas, screen());
    paintCell(screen(), 0, 2, 'A');
    EXPECT_TRUE(showsGlyph(0, 2, 'A'));
  }

  // A scroll moves the cells and what they show: row 0 now shows row 1's
  // character, row 1 nothing.
  graphics();
  paintCell(screen(), 0, 0, 'A');
  paintCell(screen(), 1, 0, 'B');
  scrollGraphicsText(screen());
  EXPECT_TRUE(showsGlyph(0, 0, 'B'));
  paintCell(screen(), 0, 0, 'A');
  paintCell(screen(), 1, 0, 'B');
  EXPECT_TRUE(showsGlyph(0, 0, 'A'));
  EXPECT_TRUE(showsGlyph(1, 0, 'B'));
}

TEST_F(CanvasTest, ScrollMovesTheTextBandAndKeepsTheRowsBelow) {
  graphics();
  for (int y = 0; y < kCanvasHeight; ++y)
    for (int x = 0; x < kCanvasWidth; ++x)
      screen().pixel(x, y) = static_cast<std::uint8_t>(1 + (x + 3 * y) % 15);
  const auto before = screen().pixels;
  scrollGraphicsText(screen());
  for (int y = 0; y < kCanvasHeight; ++y)
    for (int x = 0; x < kCanvasWidth; ++x) {
      int expected = before[y * kCanvasWidth + x];
      if (y < 384) expected = before[(y + 16) * kCanvasWidth + x];
      else if (y < 400) expected = 0;
      ASSERT_EQ(screen().pixel(x, y), expected) << x << ", " << y;
    }
}

}  // namespace
}  // namespace orbits
