// links: orbits_console
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ext_values.h"
#include "canvas/canvas.h"
#include "console/console.h"

namespace orbits {
namespace {

// Every line end, with the row's text as the observer saw it.
struct LineRecorder : ConsoleObserver {
  std::vector<std::pair<int, std::string>> lines;  // 1-based row, its text
  void lineEnded(const ScreenModel& screen, int row) override {
    lines.emplace_back(row + 1, screen.rowText(row));
  }
  void programEnding(const ScreenModel&) override {}
};

struct StopKeyboard : KeyboardPort {
  bool stop = false;
  bool keyWaiting() override { return false; }
  std::string takeKey() override { return {}; }
  bool stopRequested() override { return stop; }
  bool waitForKey() override { return false; }
};

using Cursor = std::pair<int, int>;  // 1-based row and column

class TextOutput : public ::testing::Test {
 protected:
  TextOutput() {
    machine.observer = &recorder;
    machine.keyboard = &keyboard;
  }

  Cursor cursor() const { return {machine.screen.cursorRow + 1, machine.screen.cursorColumn + 1}; }
  std::string row(int r) const { return machine.screen.rowText(r - 1); }
  void at(int r, int c) { console.locate(r, c); }
  void fillRow(int r, char c) {
    for (int k = 0; k < kColumns; ++k) machine.screen.cell(r - 1, k) = static_cast<std::uint8_t>(c);
  }
  std::vector<int> endedRows() const {
    std::vector<int> rows;
    for (const auto& [r, text] : recorder.lines) rows.push_back(r);
    return rows;
  }

  Machine machine;
  LineRecorder recorder;
  StopKeyboard keyboard;
  Canvas canvas{machine};
  Console console{machine, canvas};
};

TEST_F(TextOutput, TextFillingTheRowEndsTheLine) {
  const std::string eighty(80, 'a');
  console.printText(eighty);
  EXPECT_EQ(row(1), eighty);
  EXPECT_EQ(cursor(), Cursor(2, 1));
  console.newLine();  // an empty row follows
  EXPECT_EQ(cursor(), Cursor(3, 1));
  EXPECT_EQ(recorder.lines, (std::vector<std::pair<int, std::string>>{{1, eighty}, {2, ""}}));
}

TEST_F(TextOutput, TextLongerThanARowStartsOnANewLineAndWraps) {
  console.printText(std::string(80, 'a') + "b");
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(2), std::string(80, 'a'));
  EXPECT_EQ(row(3), "b");
  EXPECT_EQ(cursor(), Cursor(3, 2));
  EXPECT_EQ(endedRows(), (std::vector<int>{1, 2}));
}

// With the cursor in column c (counted from 0) a text of n characters ends
// the line first when c + n > 80.
TEST_F(TextOutput, BreakBeforeRule) {
  struct Case {
    int column;
    std::string text;
    Cursor after;
    std::vector<int> ended;
    std::string row5, row6;
  };
  const Case cases[] = {
      // 74 + 6 = 80: fits, then the line ends.
      {75, "123456", Cursor(6, 1), {5}, std::string(74, ' ') + "123456", ""},
      // 74 + 7 > 80: begins on the next row.
      {75, "1234567", Cursor(6, 8), {5}, "", "1234567"},
      {80, "x", Cursor(6, 1), {5}, std::string(79, ' ') + "x", ""},
      {80, "xy", Cursor(6, 3), {5}, "", "xy"},
      // An empty text writes nothing and ends nothing.
      {80, "", Cursor(5, 80), {}, "", ""},
      {1, "", Cursor(5, 1), {}, "", ""},
  };
  for (const Case& c : cases) {
    recorder.lines.clear();
    machine.screen.text = ScreenModel::blankText();
    at(5, c.column);
    console.printText(c.text);
    const std::string where = "column " + std::to_string(c.column) + ", text \"" + c.text + "\"";
    EXPECT_EQ(cursor(), c.after) << where;
    EXPECT_EQ(endedRows(), c.ended) << where;
    EXPECT_EQ(row(5), c.row5) << where;
    EXPECT_EQ(row(6), c.row6) << where;
  }
}

TEST_F(TextOutput, BlanksThenNewLineGiveOneBlankRow) {
  console.printText(std::string(59, ' '));
  console.newLine();
  EXPECT_EQ(cursor(), Cursor(2, 1));
  EXPECT_EQ(recorder.lines, (std::vector<std::pair<int, std::string>>{{1, ""}}));
}

// Rows 1..24 scroll; row 25 stays where it is, also when a line ends on it.
TEST_F(TextOutput, ScrollKeepsRowTwentyFive) {
  for (int r = 1; r <= 25; ++r) fillRow(r, static_cast<char>('A' + r - 1));
  at(24, 3);
  console.newLine();
  EXPECT_EQ(cursor(), Cursor(24, 1));
  EXPECT_EQ(row(1), std::string(80, 'B'));
  EXPECT_EQ(row(23), std::string(80, 'X'));
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(row(25), std::string(80, 'Y'));
  // The observer saw row 24 before it moved.
  ASSERT_EQ(recorder.lines.size(), 1u);
  EXPECT_EQ(recorder.lines[0], std::make_pair(24, std::string(80, 'X')));

  // A line ending on row 25 scrolls rows 1..24 and goes to row 24.
  at(25, 79);
  console.printText("ab");
  EXPECT_EQ(cursor(), Cursor(24, 1));
  console.printText("c");
  EXPECT_EQ(row(25), std::string(78, 'Y') + "ab");
  EXPECT_EQ(row(24), "c");
  EXPECT_EQ(row(23), "");
  EXPECT_EQ(row(1), std::string(80, 'C'));
  EXPECT_EQ(cursor(), Cursor(24, 2));
}

TEST_F(TextOutput, NextZone) {
  struct Case {
    int column;
    Cursor after;
    int blanksWritten;
  };
  const Case cases[] = {
      {1, Cursor(3, 15), 14}, {15, Cursor(3, 29), 14}, {30, Cursor(3, 43), 13},
      {56, Cursor(3, 57), 1}, {57, Cursor(4, 1), 0},   {60, Cursor(4, 1), 0},
      {71, Cursor(4, 1), 0},  {80, Cursor(4, 1), 0},
  };
  for (const Case& c : cases) {
    fillRow(3, '.');
    recorder.lines.clear();
    at(3, c.column);
    console.nextZone();
    EXPECT_EQ(cursor(), c.after) << "from column " << c.column;
    const std::string expected = std::string(c.column - 1, '.') +
                                 std::string(c.blanksWritten, ' ') +
                                 std::string(81 - c.column - c.blanksWritten, '.');
    EXPECT_EQ(row(3), expected) << "from column " << c.column;
    EXPECT_EQ(recorder.lines.size(), c.blanksWritten == 0 ? 1u : 0u) << "from column " << c.column;
  }
}

TEST_F(TextOutput, PrintNumberUsesTheFreeFormatAndTheBreakRule) {
  // The start of a run summary row.
  console.printText(console.formatNumber("##.", 1));
  console.printNumber(0);
  console.printNumber(Ext(-2.5f));
  EXPECT_EQ(row(1), "  1 0 -2.5");
  EXPECT_EQ(cursor(), Cursor(1, 12));

  // A number that does not fit starts on the next row with its blank.
  at(2, 75);
  console.printNumber(Ext(86.4f));  // " 86.40000152587891 "
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), " 86.40000152587891");
  EXPECT_EQ(machine.screen.cell(2, 0), ' ');
  EXPECT_EQ(cursor(), Cursor(3, 20));
}

TEST_F(TextOutput, PrintNumberRefusesNonFiniteValues) {
  const int line = __LINE__ + 2;
  try {
    console.printNumber(extOf(std::numeric_limits<long double>::infinity()));
    ADD_FAILURE() << "no run-time error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, 6);
    EXPECT_EQ(e.location, line);
  }
  EXPECT_THROW(console.printNumber(extOf(std::numeric_limits<long double>::quiet_NaN())),
               RunTimeError);
  EXPECT_EQ(cursor(), Cursor(1, 1));
  EXPECT_EQ(row(1), "");
}

TEST_F(TextOutput, Locate) {
  console.locate(10, 20);
  EXPECT_EQ(cursor(), Cursor(10, 20));
  console.locate(std::nullopt, 5);
  EXPECT_EQ(cursor(), Cursor(10, 5));
  console.locate(25, std::nullopt);
  EXPECT_EQ(cursor(), Cursor(25, 5));
  console.locate(1, 80);
  EXPECT_EQ(cursor(), Cursor(1, 80));

  const std::pair<std::optional<int>, std::optional<int>> refused[] = {
      {0, 1}, {26, 1}, {1, 0}, {1, 81}, {0, std::nullopt}, {std::nullopt, 0}, {-1, 200}};
  for (const auto& [r, c] : refused) {
    const int line = __LINE__ + 2;
    try {
      console.locate(r, c);
      ADD_FAILURE() << "no run-time error";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code, 5);
      EXPECT_EQ(e.location, line);
    }
    EXPECT_EQ(cursor(), Cursor(1, 80)) << "a refused locate moved the cursor";
  }
  EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(TextOutput, ClearScreen) {
  for (int r = 1; r <= 25; ++r) fillRow(r, '#');
  machine.screen.pixels.fill(9);
  at(12, 40);
  console.clearScreen();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), "") << "row " << r;
  EXPECT_EQ(cursor(), Cursor(1, 1));
  EXPECT_EQ(machine.screen.pixel(100, 100), 9) << "the text screen has no pixels to clear";

  machine.screen.mode = kGraphicsMode;
  fillRow(3, '#');
  at(12, 40);
  console.clearScreen();
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(cursor(), Cursor(1, 1));
  for (const std::uint8_t p : machine.screen.pixels) ASSERT_EQ(p, 0);
}

// The stop request is looked at before a text or a number is written, and
// only there.
TEST_F(TextOutput, StopRequestEndsBeforeWriting) {
  keyboard.stop = true;
  EXPECT_THROW(console.printText("x"), ProgramEnd);
  EXPECT_THROW(console.printText(""), ProgramEnd);
  EXPECT_THROW(console.printNumber(1), ProgramEnd);
  EXPECT_THROW(console.printNumber(extOf(std::numeric_limits<long double>::infinity())),
               ProgramEnd);
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(cursor(), Cursor(1, 1));

  console.putCharacters("ab");
  console.nextZone();
  console.newLine();
  console.locate(3, 3);
  console.clearScreen();
  EXPECT_EQ(console.formatNumber("##", 5), " 5");
  EXPECT_EQ(cursor(), Cursor(1, 1));
}

TEST_F(TextOutput, PutCharactersWrapWithoutTheBreakRule) {
  at(1, 79);
  console.putCharacters("abc");
  EXPECT_EQ(row(1), std::string(78, ' ') + "ab");
  EXPECT_EQ(row(2), "c");
  console.putCharacters("d");
  EXPECT_EQ(row(2), "cd");
  EXPECT_EQ(cursor(), Cursor(2, 3));
  EXPECT_EQ(endedRows(), (std::vector<int>{1}));
}

TEST_F(TextOutput, EveryChangeMovesTheGeneration) {
  std::uint64_t before = machine.screen.generation;
  auto moved = [&] {
    const bool m = machine.screen.generation != before;
    before = machine.screen.generation;
    return m;
  };
  console.printText("a");
  EXPECT_TRUE(moved());
  console.printNumber(1);
  EXPECT_TRUE(moved());
  console.newLine();
  EXPECT_TRUE(moved());
  console.nextZone();
  EXPECT_TRUE(moved());
  console.locate(2, 2);
  EXPECT_TRUE(moved());
  console.putCharacters("x");
  EXPECT_TRUE(moved());
  console.clearScreen();
  EXPECT_TRUE(moved());
}

// On the graphics screen each character paints its cell, and the line end
// below row 24 moves the whole text band, row 25 included.
TEST_F(TextOutput, GraphicsScreenPaintsAndScrollsTheBand) {
  ScreenModel& screen = machine.screen;
  screen.mode = kGraphicsMode;
  screen.pixels.fill(4);
  at(1, 7);
  console.printText(" \x84\x85\x8D\x9C");  // " ДЕНЬ"
  EXPECT_EQ(row(1), "       \x84\x85\x8D\x9C");
  int glyph = 0, other = 0, untouched = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 48; x < 88; ++x) {
      const std::uint8_t p = screen.pixel(x, y);
      glyph += p == 15;
      other += p == 0;
      untouched += p == 4;
    }
  EXPECT_GT(glyph, 0);
  EXPECT_GT(other, 0);
  EXPECT_EQ(untouched, 0);
  EXPECT_EQ(screen.pixel(47, 0), 4);
  EXPECT_EQ(screen.pixel(88, 0), 4);
  EXPECT_EQ(screen.pixel(48, 16), 4);

  // The scroll.
  for (int r = 1; r <= 25; ++r) fillRow(r, static_cast<char>('A' + r - 1));
  for (int x = 0; x < kCanvasWidth; ++x) {
    screen.pixel(x, 16) = 1;   // top line of row 2
    screen.pixel(x, 399) = 2;  // bottom line of row 25
    screen.pixel(x, 400) = 3;  // below the text band
  }
  at(24, 1);
  console.newLine();
  EXPECT_EQ(cursor(), Cursor(24, 1));
  EXPECT_EQ(screen.pixel(5, 0), 1);
  EXPECT_EQ(screen.pixel(5, 383), 2);
  EXPECT_EQ(screen.pixel(5, 399), 0);
  EXPECT_EQ(screen.pixel(5, 400), 3);
  EXPECT_EQ(row(1), std::string(80, 'B'));
  EXPECT_EQ(row(24), std::string(80, 'Y'));
  EXPECT_EQ(row(25), "");
}

}  // namespace
}  // namespace orbits
