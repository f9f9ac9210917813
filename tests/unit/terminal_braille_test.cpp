// links: orbits_terminal
#include "frontends/terminal/braille.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>

#include "frontends/terminal/terminal_frame.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

std::unique_ptr<ScreenModel> graphicsScreen() {
  auto screen = std::make_unique<ScreenModel>();
  screen->mode = kGraphicsMode;
  return screen;
}

TEST(BrailleCell, OneDotPerFourByFourBlockWithAnyColour) {
  struct Case {
    int x, y;  // a pixel inside cell (row 2, column 3)
    char32_t expected;
  };
  const Case cases[] = {
      {0, 0, U'⠁'}, {3, 3, U'⠁'},  {4, 0, U'⠈'},  {7, 3, U'⠈'},  {0, 4, U'⠂'},  {4, 4, U'⠐'},
      {0, 8, U'⠄'}, {4, 11, U'⠠'}, {0, 12, U'⡀'}, {7, 15, U'⢀'}, {3, 15, U'⡀'},
  };
  for (const Case& c : cases) {
    auto screen = graphicsScreen();
    screen->pixel(3 * 8 + c.x, 2 * 16 + c.y) = 9;
    const BrailleCell cell = brailleCell(*screen, 2, 3);
    EXPECT_EQ(cell.character, c.expected) << "pixel " << c.x << "," << c.y;
    EXPECT_EQ(cell.colour, 9);
    EXPECT_EQ(brailleCell(*screen, 2, 4).character, kBrailleBlank) << "the neighbour stays empty";
    EXPECT_EQ(brailleCell(*screen, 3, 3).character, kBrailleBlank);
  }
  auto full = graphicsScreen();
  for (int y = 0; y < 16; y += 4)
    for (int x = 0; x < 8; x += 4) full->pixel(x + 3, y + 1) = 15;
  EXPECT_EQ(brailleCell(*full, 0, 0).character, U'⣿');
}

TEST(BrailleCell, ColourIsTheMostFrequentNonBlackOne) {
  auto screen = graphicsScreen();
  for (int x = 0; x < 8; ++x) screen->pixel(x, 8) = 1;  // an axis through the cell
  screen->pixel(2, 2) = 13;
  screen->pixel(3, 2) = 13;
  EXPECT_EQ(brailleCell(*screen, 0, 0).colour, 1);

  auto tie = graphicsScreen();
  tie->pixel(0, 0) = 12;
  tie->pixel(7, 15) = 4;
  EXPECT_EQ(brailleCell(*tie, 0, 0).colour, 4) << "a tie goes to the lower colour";
  EXPECT_EQ(brailleCell(*tie, 0, 0).character, U'⢁');
}

TEST(BrailleCell, AShortTerminalSpreadsThe480PixelRowsOverItsRows) {
  // Every pixel row falls to one dot row; each dot row is 4 or 5 pixels high
  // on 24 to 30 rows.
  for (int rows = kLeastRows; rows <= kGraphicsRows; ++rows) {
    EXPECT_EQ(dotTop(0, rows), 0) << rows;
    EXPECT_EQ(dotTop(4 * rows, rows), kCanvasHeight) << rows;
    for (int dot = 0; dot < 4 * rows; ++dot) {
      const int height = dotTop(dot + 1, rows) - dotTop(dot, rows);
      ASSERT_TRUE(height == 4 || height == 5) << rows << " rows, dot row " << dot << ": " << height;
    }
  }
  struct Case {
    int rows, y;
    int row;            // the cell row showing pixel row y
    char32_t expected;  // its dot for a pixel in the cell's left half
  };
  const Case cases[] = {
      {30, 0, 0, U'⠁'},  {30, 479, 29, U'⡀'}, {30, 20, 1, U'⠂'},  // 16 pixels a cell, 4 a dot
      {24, 0, 0, U'⠁'},  {24, 4, 0, U'⠁'},    {24, 5, 0, U'⠂'},   // 20 pixels a cell, 5 a dot
      {24, 19, 0, U'⡀'}, {24, 20, 1, U'⠁'},   {24, 479, 23, U'⡀'}, {25, 18, 0, U'⡀'},
      {25, 19, 1, U'⠁'}, {25, 479, 24, U'⡀'},  // 19.2 a cell: 19 mostly in the second
  };
  for (const Case& c : cases) {
    auto screen = graphicsScreen();
    screen->pixel(8 * 7 + 1, c.y) = 10;
    const BrailleCell cell = brailleCell(*screen, c.row, 7, c.rows);
    EXPECT_EQ(cell.character, c.expected) << c.rows << " rows, pixel row " << c.y;
    EXPECT_EQ(cell.colour, 10);
    for (int other : {c.row - 1, c.row + 1}) {
      if (other < 0 || other >= c.rows) continue;
      EXPECT_EQ(brailleCell(*screen, other, 7, c.rows).character, kBrailleBlank)
          << c.rows << " rows, pixel row " << c.y;
    }
  }
}

TEST(BrailleCell, PixelsUnderTheConsolesCharactersMakeNoDots) {
  // On 24 rows cell row 1 takes pixel rows 20-39: the end of text row 1,
  // whose glyph must not leak as dots beside it.
  auto screen = graphicsScreen();
  screen->cell(1, 0) = 'A';
  screen->pixel(2, 30) = 15;   // under the A
  screen->pixel(10, 30) = 15;  // under a blank: a dot
  EXPECT_EQ(brailleCell(*screen, 1, 0, 24).character, kBrailleBlank);
  EXPECT_EQ(brailleCell(*screen, 1, 1, 24).character, U'⠄');  // dot row 2: pixel rows 30-34
}

TEST(TextRowShownAt, EachTextRowStandsOnTheCellRowHoldingItsMiddle) {
  for (int rows = kLeastRows; rows <= kGraphicsRows; ++rows)
    for (int textRow = 0; textRow < kRows; ++textRow) {
      const int row = textRowShownAt(textRow, rows);
      const int middle = textRow * kCellHeight + kCellHeight / 2;
      ASSERT_LE(dotTop(4 * row, rows), middle) << rows << " rows, text row " << textRow;
      ASSERT_LT(middle, dotTop(4 * (row + 1), rows)) << rows << " rows, text row " << textRow;
    }
  EXPECT_EQ(textRowShownAt(24, kGraphicsRows), 24);
  EXPECT_EQ(textRowShownAt(24, 24), 19);
}

TEST(ViewTop, TheViewKeepsTheCursorsRow) {
  const struct {
    int viewRows, cursorRow, top;
  } cases[] = {{25, 0, 0}, {25, 24, 0}, {24, 0, 0}, {24, 23, 0}, {24, 24, 1}, {30, 24, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(viewTop(c.viewRows, c.cursorRow), c.top) << c.viewRows << "," << c.cursorRow;
}

TEST(AnsiColour, EveryScreenColourHasItsAnsiTwin) {
  // Screen: black blue green cyan red magenta brown grey, then the bright ones.
  // ANSI:   black red green yellow blue magenta cyan white.
  const std::uint8_t expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int c = 0; c < 16; ++c)
    EXPECT_EQ(ansiColour(static_cast<std::uint8_t>(c)), expected[c]) << c;
}

TEST(ComposeFrame, TextScreenInLightGreyWithTheCursorWhileALineIsTyped) {
  auto screen = std::make_unique<ScreenModel>();
  screen->mode = kTextMode;
  const std::string text = utf8ToCp866(" ЧИСЛО ПЛАНЕТ =? ░");
  for (std::size_t i = 0; i < text.size(); ++i)
    screen->cell(0, static_cast<int>(i)) = static_cast<std::uint8_t>(text[i]);
  screen->cell(1, 0) = 0;     // shows as a blank
  screen->pixel(0, 40) = 15;  // pixels do not show on the text screen
  screen->cursorVisible = true;
  screen->cursorRow = 0;
  screen->cursorColumn = 17;
  const TerminalFrame frame = composeFrame(*screen);
  EXPECT_EQ(frame.rows, kRows);
  EXPECT_EQ(frame.at(0, 1).character, U'Ч');
  EXPECT_EQ(frame.at(0, 17).character, U'░');
  EXPECT_EQ(frame.at(1, 0).character, U' ');
  EXPECT_EQ(frame.at(2, 0).character, U' ');
  EXPECT_EQ(frame.at(0, 1).colour, kAnsiLightGrey);
  EXPECT_TRUE(frame.cursorVisible);
  EXPECT_EQ(frame.cursorColumn, 17);
  screen->cursorVisible = false;
  EXPECT_FALSE(composeFrame(*screen).cursorVisible);
}

TEST(ComposeFrame, GraphicsScreenShowsBrailleAndTheConsolesCharacters) {
  auto screen = graphicsScreen();
  const std::string counter = utf8ToCp866("     2 ДЕНЬ");
  for (std::size_t i = 0; i < counter.size(); ++i)
    screen->cell(0, static_cast<int>(i)) = static_cast<std::uint8_t>(counter[i]);
  for (int x = 0; x < kCanvasWidth; ++x) screen->pixel(x, 240) = 1;  // the x axis, cell row 15
  screen->pixel(5 * 8, 0) = 15;  // under the digit 2: the character wins
  screen->pixel(0, 0) = 15;      // under a blank of the counter: the dot shows
  screen->pixel(100, 470) = 13;  // below the 25 text rows
  screen->cursorVisible = true;  // the line editor marks its cell in the pixels
  const TerminalFrame frame = composeFrame(*screen);
  EXPECT_EQ(frame.rows, kGraphicsRows);
  EXPECT_EQ(frame.at(0, 5), (TerminalCell{U'2', kAnsiWhite}));
  EXPECT_EQ(frame.at(0, 7), (TerminalCell{U'Д', kAnsiWhite}));
  EXPECT_EQ(frame.at(0, 0), (TerminalCell{U'⠁', kAnsiWhite}));
  EXPECT_EQ(frame.at(0, 1), (TerminalCell{U' ', kAnsiLightGrey}));
  EXPECT_EQ(frame.at(15, 40), (TerminalCell{U'⠉', ansiColour(1)}));
  EXPECT_EQ(frame.at(29, 12), (TerminalCell{U'⠐', ansiColour(13)}));
  EXPECT_EQ(frame.at(29, 13), (TerminalCell{U' ', kAnsiLightGrey}));
  EXPECT_FALSE(frame.cursorVisible);
}

TEST(ComposeFrame, TwentyFourRowsShowTheTextRowsAroundTheCursor) {
  auto screen = std::make_unique<ScreenModel>();
  for (int row = 0; row < kRows; ++row) screen->cell(row, 0) = static_cast<std::uint8_t>('A' + row);
  screen->cursorVisible = true;
  screen->cursorColumn = 9;
  const struct {
    int terminalRows, cursorRow;
    int rows, firstShown, cursorShownAt;
  } cases[] = {
      {24, 3, 24, 0, 3},   {24, 23, 24, 0, 23}, {24, 24, 24, 1, 23}, {25, 24, 25, 0, 24},
      {40, 24, 25, 0, 24}, {10, 5, 24, 0, 5},  // too small: the writer's request
  };
  for (const auto& c : cases) {
    screen->cursorRow = c.cursorRow;
    const TerminalFrame frame = composeFrame(*screen, c.terminalRows);
    ASSERT_EQ(frame.rows, c.rows) << c.terminalRows;
    for (int row = 0; row < frame.rows; ++row)
      ASSERT_EQ(frame.at(row, 0).character, static_cast<char32_t>('A' + c.firstShown + row))
          << c.terminalRows << "," << c.cursorRow;
    EXPECT_TRUE(frame.cursorVisible);
    EXPECT_EQ(frame.cursorRow, c.cursorShownAt) << c.terminalRows << "," << c.cursorRow;
    EXPECT_EQ(frame.cursorColumn, 9);
  }
}

TEST(ComposeFrame, TwentyFourRowsShowTheWholePicture) {
  auto screen = graphicsScreen();
  const std::string counter = utf8ToCp866("     2 ДЕНЬ");
  for (std::size_t i = 0; i < counter.size(); ++i)
    screen->cell(0, static_cast<int>(i)) = static_cast<std::uint8_t>(counter[i]);
  screen->cell(24, 3) = 'Z';
  for (int x = 0; x < kCanvasWidth; ++x) screen->pixel(x, 240) = 1;  // the x axis
  screen->pixel(96, 479) = 13;                                       // the lowest pixel row
  const TerminalFrame frame = composeFrame(*screen, 24);
  EXPECT_EQ(frame.rows, 24);
  EXPECT_EQ(frame.at(0, 5), (TerminalCell{U'2', kAnsiWhite}));
  EXPECT_EQ(frame.at(12, 40), (TerminalCell{U'⠉', ansiColour(1)}));  // 240 / 20
  EXPECT_EQ(frame.at(23, 12), (TerminalCell{U'⡀', ansiColour(13)}));
  EXPECT_EQ(frame.at(19, 3), (TerminalCell{U'Z', kAnsiWhite}));
}

TEST(ComposeFrame, NoticeStandsCentredOnTheLastRowOnly) {
  const auto rowText = [](const TerminalFrame& frame, int row) {
    std::u32string text;
    for (int column = 0; column < kColumns; ++column) text += frame.at(row, column).character;
    return text;
  };
  const struct {
    int mode;
    std::string notice;
    std::u32string row;  // the last row after it, trailing blanks left out
  } cases[] = {
      {kTextMode, "pace: 250 steps/s", std::u32string(30, U' ') + U" pace: 250 steps/s"},
      {kGraphicsMode, "paused — Ctrl+Q or any key goes on",
       std::u32string(22, U' ') + U" paused — Ctrl+Q or any key goes on"},
      {kTextMode, std::string(100, 'x'),
       std::u32string(1, U' ').append(79, U'x')},  // cut to the width
  };
  for (const auto& c : cases) {
    auto screen = std::make_unique<ScreenModel>();
    screen->mode = c.mode;
    for (int row = 0; row < kRows - 1; ++row) screen->cell(row, 3) = 'A';
    const TerminalFrame before = composeFrame(*screen);
    TerminalFrame frame = before;
    overlayNotice(frame, c.notice);
    const int last = frame.rows - 1;
    std::u32string got = rowText(frame, last);
    if (c.row.size() < got.size()) {
      EXPECT_EQ(got.substr(c.row.size()).find_first_not_of(U' '), std::u32string::npos) << c.notice;
      got.resize(c.row.size());
    }
    EXPECT_EQ(got, c.row) << c.notice;
    const int first = static_cast<int>(c.row.find_first_not_of(U' ')) - 1;
    EXPECT_EQ(frame.at(last, first + 1).colour, kAnsiWhite) << c.notice;
    for (int row = 0; row < last; ++row)
      EXPECT_EQ(rowText(frame, row), rowText(before, row)) << c.notice;
  }
}

}  // namespace
}  // namespace orbits

namespace orbits {
namespace {

TEST(FrameLayout, CentredAndThePlotOnTheCellsThereAre) {
  struct Case {
    int screenRows, terminalRows, terminalColumns;
    FrameLayout want;
  } const cases[] = {
      // The text screen: 80 x 25 (24), centred above the status row.
      {kRows, 24, 80, {24, 80, 0, 0}},
      {kRows, 25, 80, {25, 80, 0, 0}},
      {kRows, 26, 80, {25, 80, 0, 0}},
      {kRows, 30, 100, {25, 80, 2, 10}},
      {kRows, 60, 200, {25, 80, 17, 60}},
      // The plot on 80 x 30 (fewer rows) up to 31 rows ...
      {kGraphicsRows, 24, 90, {24, 80, 0, 5}},
      {kGraphicsRows, 30, 100, {30, 80, 0, 10}},
      {kGraphicsRows, 31, 80, {30, 80, 0, 0}},
      {kGraphicsRows, 40, 80, {30, 80, 4, 0}},  // no more columns
      // ... beyond, on R rows and 8R/3 columns, as many as fit.
      {kGraphicsRows, 32, 100, {31, 83, 0, 8}},
      {kGraphicsRows, 60, 200, {59, 157, 0, 21}},
      {kGraphicsRows, 40, 300, {39, 104, 0, 98}},
      {kGraphicsRows, 100, 120, {45, 120, 27, 0}},  // narrow: the columns decide
  };
  for (const Case& c : cases) {
    const FrameLayout got = frameLayout(c.screenRows, c.terminalRows, c.terminalColumns);
    EXPECT_EQ(got, c.want) << c.screenRows << " on " << c.terminalColumns << " x " << c.terminalRows
                           << ": " << got.columns << " x " << got.rows << " at " << got.top << ","
                           << got.left;
  }
  // Any size: within the terminal, the status row spare, the picture's shape
  // kept to the nearest column.
  for (int rows = 32; rows <= 120; rows += 7)
    for (int columns = 80; columns <= 400; columns += 13) {
      const FrameLayout got = frameLayout(kGraphicsRows, rows, columns);
      ASSERT_LE(got.top + got.rows, rows - 1) << columns << " x " << rows;
      ASSERT_LE(got.left + got.columns, columns) << columns << " x " << rows;
      ASSERT_LE(std::abs(3 * got.columns - 8 * got.rows), 1) << columns << " x " << rows;
      ASSERT_TRUE(got.rows == rows - 1 || got.columns > columns - 3) << columns << " x " << rows;
    }
}

TEST(BrailleCell, EveryPixelUnderExactlyOneDotOnAnyGrid) {
  const struct {
    int rows, columns;
  } grids[] = {{30, 80}, {31, 83}, {59, 157}, {39, 104}, {24, 80}, {120, 320}};
  for (const auto& g : grids) {
    EXPECT_EQ(dotLeft(0, g.columns), 0);
    EXPECT_EQ(dotLeft(2 * g.columns, g.columns), kCanvasWidth);
    for (int d = 0; d < 2 * g.columns; ++d)
      ASSERT_GE(dotLeft(d + 1, g.columns) - dotLeft(d, g.columns), 1) << g.columns;
    for (int x = 0; x < kCanvasWidth; ++x) {
      const int cell = cellColumnShowing(x, g.columns);
      ASSERT_LE(dotLeft(2 * cell, g.columns), x) << g.columns << "," << x;
      ASSERT_LT(x, dotLeft(2 * cell + 2, g.columns)) << g.columns << "," << x;
    }
    // One lit pixel lights one dot of one cell, the cell whose dots cover it.
    const std::pair<int, int> pixels[] = {{0, 0}, {639, 479}, {321, 239}, {17, 400}, {600, 5}};
    for (const auto& [x, y] : pixels) {
      auto screen = graphicsScreen();
      screen->pixel(x, y) = 14;
      int lit = 0;
      for (int row = 0; row < g.rows; ++row)
        for (int column = 0; column < g.columns; ++column) {
          const BrailleCell cell = brailleCell(*screen, row, column, g.rows, g.columns);
          if (cell.character == kBrailleBlank) continue;
          lit += std::popcount(static_cast<unsigned>(cell.character - kBrailleBlank));
          EXPECT_EQ(column, cellColumnShowing(x, g.columns)) << g.columns << ": " << x << "," << y;
          EXPECT_LE(dotTop(4 * row, g.rows), y);
          EXPECT_LT(y, dotTop(4 * row + 4, g.rows));
          EXPECT_EQ(cell.colour, 14);
        }
      EXPECT_EQ(lit, 1) << g.columns << " x " << g.rows << ": " << x << "," << y;
    }
    // The whole canvas lit: every dot of every cell.
    auto full = graphicsScreen();
    std::fill(full->pixels.begin(), full->pixels.end(), 2);
    for (int row = 0; row < g.rows; ++row)
      for (int column = 0; column < g.columns; ++column)
        ASSERT_EQ(brailleCell(*full, row, column, g.rows, g.columns).character, U'⣿')
            << g.columns << " x " << g.rows << ": " << row << "," << column;
  }
}

TEST(ComposeFrame, AWideTerminalShowsThePlotOnMoreCellsAndTheTextReadable) {
  auto screen = graphicsScreen();
  const std::string counter = utf8ToCp866("     2 ДЕНЬ");
  for (std::size_t i = 0; i < counter.size(); ++i)
    screen->cell(0, static_cast<int>(i)) = static_cast<std::uint8_t>(counter[i]);
  for (int x = 0; x < kCanvasWidth; ++x) screen->pixel(x, 240) = 1;   // the x axis
  for (int y = 0; y < kCanvasHeight; ++y) screen->pixel(320, y) = 1;  // the y axis
  const TerminalFrame frame = composeFrame(*screen, 60, 200);
  ASSERT_EQ(static_cast<const FrameLayout&>(frame), (FrameLayout{59, 157, 0, 21}));
  // The counter's characters side by side from the cell of its first pixel.
  const int start = cellColumnShowing(5 * kCellWidth, 157);
  std::u32string text;
  const int row = textRowShownAt(0, 59);  // the cell row holding its middle
  for (int column = start; column < start + 6; ++column) text += frame.at(row, column).character;
  EXPECT_EQ(text, U"2 ДЕНЬ");
  EXPECT_EQ(frame.at(row, start).colour, kAnsiWhite);
  // The axes where their pixels fall: the x axis across every column.
  const int axisRow = 240 * 59 / kCanvasHeight;
  for (int column = 0; column < 157; ++column)
    ASSERT_NE(frame.at(axisRow, column).character, U' ') << column;
  for (int row = 1; row < 59; ++row)
    ASSERT_NE(frame.at(row, cellColumnShowing(320, 157)).character, U' ') << row;
}

}  // namespace
}  // namespace orbits
