// links: orbits_terminal
#include "frontends/terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "machine/cp866.h"

namespace orbits {
namespace {

// A small terminal that replays what the writer sends: cursor addressing,
// SGR colours, erase, cursor visibility, UTF-8 text, no autowrap.
class ReplayTerminal {
 public:
  ReplayTerminal(int rows, int columns, char32_t fill = U'.')
      : rows_(rows), columns_(columns), cells_(rows * columns, {fill, 0}) {}

  void play(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      if (bytes[i] == '\x1b') {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[') << "only CSI sequences are expected";
        std::size_t j = i + 2;
        while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7E)) ++j;
        ASSERT_LT(j, bytes.size());
        csi(bytes.substr(i + 2, j - i - 2), bytes[j]);
        i = j + 1;
      } else if (bytes[i] == '\a') {
        ++bells;
        ++i;
      } else {
        const char32_t c = decodeUtf8(bytes, i);
        ASSERT_NE(c, 0xFFFD);
        ASSERT_GE(c, 0x20u) << "control character written as text";
        ASSERT_TRUE(row >= 0 && row < rows_ && column >= 0 && column < columns_)
            << "text written outside the terminal at " << row << "," << column;
        cells_[row * columns_ + column] = {c, colour};
        if (column < columns_ - 1) ++column;  // autowrap off
      }
    }
  }

  char32_t at(int r, int c) const { return cells_[r * columns_ + c].character; }
  int colourAt(int r, int c) const { return cells_[r * columns_ + c].colour; }
  std::u32string rowText(int r) const {
    std::u32string text;
    for (int c = 0; c < columns_; ++c) text += at(r, c);
    return text;
  }

  int row = 0, column = 0;
  int colour = -1;
  bool cursorVisible = true;
  int bells = 0;

 private:
  struct Cell {
    char32_t character;
    int colour;
  };

  std::vector<int> numbers(std::string_view text) {
    std::vector<int> out{0};
    for (char c : text) {
      if (c == ';') out.push_back(0);
      else if (c >= '0' && c <= '9') out.back() = out.back() * 10 + (c - '0');
    }
    return out;
  }

  void csi(std::string_view parameters, char final) {
    if (!parameters.empty() && parameters[0] == '?') {
      const auto n = numbers(parameters.substr(1));
      if (n[0] == 25) cursorVisible = final == 'h';
      return;
    }
    const auto n = numbers(parameters);
    switch (final) {
      case 'H':
        row = (n[0] == 0 ? 1 : n[0]) - 1;
        column = (n.size() < 2 || n[1] == 0 ? 1 : n[1]) - 1;
        break;
      case 'J':
        ASSERT_EQ(n[0], 2);
        for (auto& cell : cells_) cell = {U' ', colour};
        break;
      case 'K':
        ASSERT_EQ(n[0], 0) << "only the erase to the end of the row";
        ASSERT_TRUE(row >= 0 && row < rows_) << "erase outside the terminal at row " << row;
        for (int c = column; c < columns_; ++c) cells_[row * columns_ + c] = {U' ', colour};
        break;
      case 'm':
        for (std::size_t i = 0; i < n.size(); ++i) {
          const int code = n[i];
          if (code == 38) {  // 24-bit: 38;2;R;G;B, kept as 0x1RRGGBB
            ASSERT_TRUE(i + 4 < n.size() && n[i + 1] == 2);
            colour = 1 << 24 | n[i + 2] << 16 | n[i + 3] << 8 | n[i + 4];
            i += 4;
          } else if (code == 0) colour = -1;
          else if (code >= 30 && code <= 37) colour = code - 30;
          else if (code >= 90 && code <= 97) colour = code - 90 + 8;
          else ASSERT_EQ(code, 40) << "only black backgrounds";
        }
        break;
      default: FAIL() << "unexpected CSI final " << final;
    }
  }

  int rows_, columns_;
  std::vector<Cell> cells_;
};

TerminalFrame textFrame(std::string_view cp866Rows) {
  TerminalFrame frame;
  int row = 0, column = 0;
  for (unsigned char c : cp866Rows) {
    if (c == '\n') {
      ++row;
      column = 0;
      continue;
    }
    frame.at(row, column++).character = cp866ToUnicode(c);
  }
  return frame;
}

void expectShows(const ReplayTerminal& terminal, const TerminalFrame& frame) {
  for (int r = 0; r < frame.rows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      ASSERT_EQ(terminal.at(r, c), frame.at(r, c).character) << "cell " << r << "," << c;
      ASSERT_EQ(terminal.colourAt(r, c), frame.at(r, c).colour)
          << "colour of cell " << r << "," << c;
    }
}

TEST(ScreenWriter, FirstFrameDrawsEveryCellInLightGreyOnBlack) {
  const std::string cp866 = utf8ToCp866(" ЧИСЛО ПЛАНЕТ =? 3\n╔═╗░▒▓\nlast");
  TerminalFrame frame = textFrame(cp866);
  frame.at(24, 79).character = U'Z';
  ScreenWriter writer;
  ReplayTerminal terminal(30, 100, U'#');
  terminal.play(writer.render(frame, 30, 100));
  expectShows(terminal, frame);
  EXPECT_EQ(terminal.at(29, 99), U' ') << "the rest of the terminal is cleared";
  EXPECT_FALSE(terminal.cursorVisible);
}

TEST(ScreenWriter, LaterFramesWriteOnlyTheChangedCells) {
  ScreenWriter writer;
  TerminalFrame frame = textFrame("abc");
  ReplayTerminal first(25, 80);
  first.play(writer.render(frame, 25, 80));

  EXPECT_EQ(writer.render(frame, 25, 80), "") << "an unchanged frame sends nothing";

  // Changes at the row ends catch 0-based/1-based slips in the addressing.
  frame.at(0, 1).character = U'X';
  frame.at(3, 79).character = U'Y';
  frame.at(4, 0).character = U'Ж';
  frame.at(24, 79).colour = 12;
  frame.at(24, 79).character = U'⣿';
  ReplayTerminal fresh(25, 80);  // dots show every cell the writer left alone
  fresh.colour = first.colour;   // the terminal keeps its SGR state between frames
  fresh.play(writer.render(frame, 25, 80));
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      const bool changed =
          (r == 0 && c == 1) || (r == 3 && c == 79) || (r == 4 && c == 0) || (r == 24 && c == 79);
      if (changed) EXPECT_EQ(fresh.at(r, c), frame.at(r, c).character) << r << "," << c;
      else ASSERT_EQ(fresh.at(r, c), U'.') << "cell " << r << "," << c << " rewritten";
    }
  EXPECT_EQ(fresh.colourAt(24, 79), 12);
  EXPECT_EQ(fresh.colourAt(4, 0), kAnsiLightGrey);

  first.play(writer.render(frame, 25, 80));
  EXPECT_EQ(writer.render(frame, 25, 80), "");
}

TEST(ScreenWriter, CursorShownOnlyWhileTheFrameAsksAndPlacedThere) {
  ScreenWriter writer;
  ReplayTerminal terminal(25, 80);
  TerminalFrame frame = textFrame(" ЧИСЛО ПЛАНЕТ =? ");
  frame.cursorVisible = true;
  frame.cursorRow = 0;
  frame.cursorColumn = 17;
  terminal.play(writer.render(frame, 25, 80));
  EXPECT_TRUE(terminal.cursorVisible);
  EXPECT_EQ(terminal.row, 0);
  EXPECT_EQ(terminal.column, 17);

  frame.at(0, 17).character = U'3';  // a typed key: drawn, then the cursor moves on
  frame.cursorColumn = 18;
  terminal.play(writer.render(frame, 25, 80));
  EXPECT_TRUE(terminal.cursorVisible);
  EXPECT_EQ(terminal.at(0, 17), U'3');
  EXPECT_EQ(terminal.column, 18);

  frame.cursorVisible = false;
  terminal.play(writer.render(frame, 25, 80));
  EXPECT_FALSE(terminal.cursorVisible);
}

TEST(ScreenWriter, TooSmallShowsOneLineThenThePictureReturns) {
  ScreenWriter writer;
  TerminalFrame frame = textFrame("hello");
  frame.rows = kLeastRows;
  ReplayTerminal small(23, 80);
  small.play(writer.render(frame, 23, 80));
  EXPECT_EQ(writer.render(frame, 23, 80), "") << "the message is written once";
  const std::string message = tooSmallMessage(23, 80);
  std::u32string expected(message.begin(), message.end());
  expected.resize(80, U' ');
  EXPECT_EQ(small.rowText(0), expected);
  EXPECT_EQ(small.rowText(1), std::u32string(80, U' '));
  EXPECT_FALSE(small.cursorVisible);

  ReplayTerminal narrow(30, 40);
  writer.invalidate();
  narrow.play(writer.render(frame, 30, 40));
  EXPECT_EQ(narrow.rowText(0), std::u32string(expected.begin(), expected.begin() + 40));

  ReplayTerminal back(24, 80);
  writer.invalidate();
  back.play(writer.render(frame, 24, 80));
  expectShows(back, frame);

  // A frame laid out for a larger terminal than the one there now: the
  // request, nothing written outside the terminal.
  TerminalFrame wide;
  wide.reset(frameLayout(kGraphicsRows, 60, 200));
  ReplayTerminal shrunk(30, 100);
  writer.invalidate();
  shrunk.play(writer.render(wide, 30, 100));
  EXPECT_EQ(shrunk.rowText(0).substr(0, 6), U"Please");
}

TEST(ScreenWriter, GraphicsScreenNeedsThirtyRowsAndLeavesNoRowsBehind) {
  ScreenWriter writer;
  ReplayTerminal terminal(30, 80);
  TerminalFrame graphics;
  graphics.rows = kGraphicsRows;
  graphics.at(29, 5) = {U'⠁', 1};
  terminal.play(writer.render(graphics, 30, 80));
  expectShows(terminal, graphics);

  TerminalFrame text = textFrame("back to text");
  terminal.play(writer.render(text, 30, 80));
  expectShows(terminal, text);
  EXPECT_EQ(terminal.at(29, 5), U' ') << "the graphics rows below the text screen are cleared";

  ReplayTerminal short23(23, 80);
  writer.invalidate();
  graphics.rows = kLeastRows;
  short23.play(writer.render(graphics, 23, 80));
  EXPECT_NE(short23.rowText(0).find(U"80 x 24"), std::u32string::npos);
}

TEST(ScreenWriter, StatusStandsOnTheRowBelowTheFrameWhenThereIsOne) {
  const std::string_view paused = "paused — Ctrl+Q or any key goes on";
  const std::u32string pausedText = U"paused — Ctrl+Q or any key goes on";
  const auto padded = [](std::u32string text, int width) {
    text.resize(width, U' ');
    return text;
  };
  ScreenWriter writer;
  TerminalFrame text = textFrame("abc");
  text.cursorVisible = true;
  text.cursorRow = 0;
  text.cursorColumn = 3;
  ReplayTerminal terminal(26, 90, U'#');
  terminal.play(writer.render(text, 26, 90, paused));
  expectShows(terminal, text);
  EXPECT_EQ(terminal.rowText(25), padded(pausedText, 90));
  EXPECT_EQ(terminal.colourAt(25, 0), kAnsiLightGrey);
  EXPECT_EQ(terminal.row, 0) << "the cursor goes back to the typed line";
  EXPECT_EQ(terminal.column, 3);
  EXPECT_EQ(writer.render(text, 26, 90, paused), "") << "an unchanged status sends nothing";

  // A shorter text leaves nothing of the longer one behind; none clears the row.
  terminal.play(writer.render(text, 26, 90, "pace: 200 steps/s"));
  EXPECT_EQ(terminal.rowText(25), padded(U"pace: 200 steps/s", 90));
  terminal.play(writer.render(text, 26, 90, ""));
  EXPECT_EQ(terminal.rowText(25), std::u32string(90, U' '));
  expectShows(terminal, text);

  // Cut to the screen's width, counted in characters.
  std::string longText;
  for (int i = 0; i < 30; ++i) longText += "—ab";
  terminal.play(writer.render(text, 26, 90, longText));
  std::u32string expected;
  for (int i = 0; i < 30; ++i) expected += U"—ab";
  expected.resize(kColumns);
  EXPECT_EQ(terminal.rowText(25), padded(expected, 90));

  // Drawn again after a resize; the graphics screen takes row 31.
  ReplayTerminal resized(31, 80, U'#');
  writer.invalidate();
  TerminalFrame graphics;
  graphics.rows = kGraphicsRows;
  resized.play(writer.render(graphics, 31, 80, paused));
  expectShows(resized, graphics);
  EXPECT_EQ(resized.rowText(30), padded(pausedText, 80));
}

TEST(ScreenWriter, StatusWithoutARowToSpareIsNotDrawn) {
  // The replay fails on anything written outside its rows.
  ScreenWriter writer;
  TerminalFrame text = textFrame("abc");
  ReplayTerminal exact(25, 80);
  exact.play(writer.render(text, 25, 80, "pace: 200 steps/s"));
  expectShows(exact, text);
  TerminalFrame graphics;
  graphics.rows = kGraphicsRows;
  ReplayTerminal thirty(30, 80);
  writer.invalidate();
  thirty.play(writer.render(graphics, 30, 80, "pace: 200 steps/s"));
  expectShows(thirty, graphics);
  EXPECT_EQ(writer.render(graphics, 30, 80, "pace: 100 steps/s"), "");

  ReplayTerminal small(24, 80);
  writer.invalidate();
  small.play(writer.render(text, 24, 80, "pace: 200 steps/s"));
  EXPECT_EQ(small.rowText(0).find(U"pace"), std::u32string::npos);
}

TEST(ScreenWriter, FrameStandsWhereItsLayoutPutsItTheStatusOnTheLastRow) {
  // A text frame centred on 60 x 200, then a plot frame of 157 x 59 cells:
  // the replay fails on anything written outside the terminal.
  ScreenWriter writer;
  ReplayTerminal terminal(60, 200, U'#');
  TerminalFrame text = textFrame("abc");
  static_cast<FrameLayout&>(text) = frameLayout(kRows, 60, 200);
  text.at(24, 79).character = U'Z';
  text.cursorVisible = true;
  text.cursorRow = 0;
  text.cursorColumn = 3;
  terminal.play(writer.render(text, 60, 200, "pace: 500 steps/s"));
  EXPECT_EQ(terminal.rowText(17).substr(58, 6), U"  abc ");
  EXPECT_EQ(terminal.at(17 + 24, 60 + 79), U'Z');
  EXPECT_EQ(terminal.rowText(16), std::u32string(200, U' ')) << "the rest erased";
  EXPECT_EQ(terminal.rowText(59).substr(58, 20), U"  pace: 500 steps/s ");
  EXPECT_EQ(terminal.row, 17);
  EXPECT_EQ(terminal.column, 63) << "the cursor after the typed line, where the frame stands";

  TerminalFrame plot;
  plot.reset(frameLayout(kGraphicsRows, 60, 200));
  plot.at(0, 0) = {U'⠁', 9};
  plot.at(58, 156) = {U'⢀', 12};
  terminal.play(writer.render(plot, 60, 200, "pace: 500 steps/s"));
  EXPECT_EQ(terminal.at(0, 21), U'⠁');
  EXPECT_EQ(terminal.colourAt(0, 21), 9);
  EXPECT_EQ(terminal.at(58, 21 + 156), U'⢀');
  EXPECT_EQ(terminal.at(17, 60), U' ') << "the text screen's cells cleared";
  EXPECT_EQ(terminal.rowText(59).substr(19, 20), U"  pace: 500 steps/s ");
  EXPECT_FALSE(terminal.cursorVisible);
}

TEST(TooSmallMessage, NamesBothSizes) {
  EXPECT_EQ(tooSmallMessage(20, 70), "Please enlarge the terminal to 80 x 24 (now 70 x 20)");
  EXPECT_EQ(tooSmallMessage(20, 10), "Please enl");
}

// The contrast palette's colours go out as 24-bit colours of the screen's
// colour (the ANSI number's red and blue swapped back); a change of palette
// draws every cell again.
TEST(ScreenWriter, TheContrastPaletteInTwentyFourBitColours) {
  TerminalFrame frame = textFrame("ab");
  frame.at(0, 0).colour = 4;  // ANSI blue: the screen's colour 1
  frame.at(0, 1).colour = 9;  // ANSI bright red: the screen's 12
  ScreenWriter writer;
  ReplayTerminal terminal(25, 80);
  writer.setPalette(PaletteChoice::kContrast);
  terminal.play(writer.render(frame, 25, 80));
  const auto rgb = [](const Rgb& c) { return 1 << 24 | c.r << 16 | c.g << 8 | c.b; };
  const auto& contrast = paletteColours(PaletteChoice::kContrast);
  EXPECT_EQ(terminal.colourAt(0, 0), rgb(contrast[1]));
  EXPECT_EQ(terminal.colourAt(0, 1), rgb(contrast[12]));
  EXPECT_EQ(terminal.colourAt(5, 5), rgb(contrast[7]));  // the blank cells' light grey
  writer.setPalette(PaletteChoice::kFaithful);
  terminal.play(writer.render(frame, 25, 80));
  expectShows(terminal, frame);
}

}  // namespace
}  // namespace orbits
