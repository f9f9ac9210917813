// links: orbits_program
// Numeric line input: the prompt, the line editor and its cursor mark.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ext_values.h"
#include "canvas/canvas.h"
#include "console/console.h"
#include "dialogue_fixture.h"
#include "listed_keys.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

const std::string kEnter = "\r";
const std::string kBs = "\b";
const std::string kEsc = "\x1b";
const std::string kLeft = keys::scanKey(keys::kScanLeft);

// Each character of a UTF-8 text as one key.
std::vector<std::string> typed(const std::string& utf8) {
  std::vector<std::string> out;
  for (const char c : utf8ToCp866(utf8)) out.emplace_back(1, c);
  return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Whether every pixel of a text cell (0-based) has colour 15: a blank cell
// with the cursor mark on it.
bool cellWhite(const ScreenModel& screen, int row, int column) {
  for (int y = row * kCellHeight; y < (row + 1) * kCellHeight; ++y)
    for (int x = column * kCellWidth; x < (column + 1) * kCellWidth; ++x)
      if (screen.pixel(x, y) != 15) return false;
  return true;
}

int whiteCells(const ScreenModel& screen) {
  int count = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) count += cellWhite(screen, r, c);
  return count;
}

// What the screen looked like each time the editor waited for a key.
struct WaitView {
  int row, column;
  bool cursorVisible;
  bool markAtCursor;  // graphics screen: the cursor cell inverted
  int marks;          // graphics screen: inverted cells in all
  std::uint64_t generation;
};

// Notes the screen each time the editor waits for a key.
class ScriptedKeys : public testing::ListedKeys {
 public:
  ScriptedKeys(Machine& machine, const std::vector<std::string>& keys)
      : ListedKeys(keys), machine_(machine) {}

  bool waitForKey() override {
    const ScreenModel& s = machine_.screen;
    const bool graphics = s.mode == kGraphicsMode;
    waits.push_back({s.cursorRow, s.cursorColumn, s.cursorVisible,
                     graphics && cellWhite(s, s.cursorRow, s.cursorColumn),
                     graphics ? whiteCells(s) : 0, s.generation});
    return ListedKeys::waitForKey();
  }

  std::vector<WaitView> waits;

 private:
  Machine& machine_;
};

using Rows = std::vector<std::pair<int, std::string>>;  // 0-based row, UTF-8 text

Rows nonBlankRows(const ScreenModel& screen) {
  Rows rows;
  for (int r = 0; r < kRows; ++r)
    if (const std::string text = screen.rowText(r); !text.empty())
      rows.emplace_back(r, cp866ToUtf8(text));
  return rows;
}

struct Fixture {
  explicit Fixture(const std::vector<std::string>& keyList) : keys(machine, keyList) {
    machine.keyboard = &keys;
    machine.observer = &log;
  }
  Machine machine;
  ScriptedKeys keys;
  testing::LineLog log;
  Canvas canvas{machine};
  Console console{machine, canvas};
};

struct EditCase {
  const char* name;
  int startRow;  // 1-based, where the prompt begins (column 1)
  std::string prompt;
  std::vector<std::string> keys;
  int count;
  std::vector<long double> numbers;
  Rows screen;                     // every non-blank row afterwards
  std::vector<std::string> lines;  // the rows as they were ended
  int cursorRow, cursorColumn;     // 0-based, afterwards
};

const std::string kX78 = repeat("x", 78);
const std::string kX77 = repeat("x", 77);

const EditCase kEditCases[] = {
    {"correction",
     1,
     " ЧИСЛО ПЛАНЕТ =",
     typed("3") + std::vector{kBs} + typed("4") + std::vector{kEnter},
     1,
     {4.0L},
     {{0, " ЧИСЛО ПЛАНЕТ =? 4"}},
     {" ЧИСЛО ПЛАНЕТ =? 4"},
     1,
     0},
    {"empty prompt, empty line", 1, "", {kEnter}, 2, {0.0L, 0.0L}, {{0, "?"}}, {"?"}, 1, 0},
    {"left arrow",
     1,
     "",
     typed("56") + std::vector{kLeft, kEnter},
     1,
     {5.0L},
     {{0, "? 5"}},
     {"? 5"},
     1,
     0},
    {"escape",
     1,
     "",
     typed("12") + std::vector{kEsc} + typed("7") + std::vector{kEnter},
     1,
     {7.0L},
     {{0, "? 7"}},
     {"? 7"},
     1,
     0},
    {"erasing an empty line",
     1,
     "",
     std::vector{kBs, kEsc, kLeft} + typed("1") + std::vector{kEnter},
     1,
     {1.0L},
     {{0, "? 1"}},
     {"? 1"},
     1,
     0},
    {"ignored keys",
     1,
     "",
     std::vector<std::string>{keys::scanKey(keys::kScanF1), "\xff", "\x01", "\t",
                              std::string(1, '\0'), keys::scanKey(keys::kScanUp),
                              keys::scanKey(keys::kScanRight), keys::scanKey(keys::kScanDelete)} +
         typed("9") + std::vector{kEnter},
     1,
     {9.0L},
     {{0, "? 9"}},
     {"? 9"},
     1,
     0},
    {"two numbers",
     1,
     "",
     typed("5.97,46") + std::vector{kEnter},
     2,
     {5.97L, 46.0L},
     {{0, "? 5.97,46"}},
     {"? 5.97,46"},
     1,
     0},
    {"prompt wraps without a break",
     1,
     repeat("П", 79),
     {kEnter},
     1,
     {0.0L},
     {{0, repeat("П", 79) + "?"}},
     {repeat("П", 79) + "?", ""},
     2,
     0},
    // The blank that Backspace writes in column 80 ends that row again.
    {"backspace over a row boundary",
     1,
     "",
     typed(kX78) + std::vector{kBs} + typed("z") + std::vector{kEnter},
     1,
     {0.0L},
     {{0, "? " + kX77 + "z"}},
     {"? " + kX78, "? " + kX77, "? " + kX77 + "z", ""},
     2,
     0},
    // From row 24 the typed row has scrolled up: Backspace goes to the row
    // above, where it now stands.
    {"backspace after a scroll",
     24,
     "",
     typed(kX78) + std::vector{kBs} + typed("z") + std::vector{kEnter},
     1,
     {0.0L},
     {{21, "? " + kX77 + "z"}},
     {"? " + kX78, "? " + kX77, "? " + kX77 + "z", ""},
     23,
     0},
    {"255 characters at most",
     1,
     "",
     typed(repeat("x", 300)) + std::vector{kBs} + typed("yy") + std::vector{kEnter},
     1,
     {0.0L},
     {{0, "? " + kX78}, {1, repeat("x", 80)}, {2, repeat("x", 80)}, {3, repeat("x", 16) + "y"}},
     {"? " + kX78, repeat("x", 80), repeat("x", 80), repeat("x", 16) + "y"},
     4,
     0},
};

TEST(LineInput, EditsAndReadsTheLine) {
  for (const EditCase& c : kEditCases) {
    SCOPED_TRACE(c.name);
    Fixture f(c.keys);
    f.console.locate(c.startRow, 1);
    const std::vector<long double> numbers =
        longDoublesOf(f.console.readNumbers(utf8ToCp866(c.prompt), c.count));
    EXPECT_EQ(numbers, asExtended(c.numbers));
    EXPECT_EQ(nonBlankRows(f.machine.screen), c.screen);
    EXPECT_EQ(f.log.lines, c.lines);
    EXPECT_EQ(f.machine.screen.cursorRow, c.cursorRow);
    EXPECT_EQ(f.machine.screen.cursorColumn, c.cursorColumn);
    EXPECT_FALSE(f.machine.screen.cursorVisible);
    for (const WaitView& w : f.keys.waits) EXPECT_TRUE(w.cursorVisible);
  }
}

TEST(LineInput, WaitsWithTheCursorAfterThePrompt) {
  Fixture f(std::vector{kEnter});
  f.console.readNumbers(utf8ToCp866(" ЧИСЛО ПЛАНЕТ ="), 1);
  ASSERT_EQ(f.keys.waits.size(), 1u);
  EXPECT_EQ(f.keys.waits[0].row, 0);
  EXPECT_EQ(f.keys.waits[0].column, 17);  // after "? "
}

TEST(LineInput, EndsWithoutANewLineWhenNoKeyCanCome) {
  Fixture f(typed("12"));
  try {
    f.console.readNumbers("", 1);
    FAIL() << "readNumbers returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::kStopRequest);
  }
  EXPECT_TRUE(f.log.lines.empty());
  EXPECT_EQ(f.machine.screen.cursorColumn, 4);
  EXPECT_EQ(nonBlankRows(f.machine.screen), (Rows{{0, "? 12"}}));

  Machine bare;
  Canvas canvas(bare);
  Console console(bare, canvas);
  try {
    console.readNumbers("", 1);
    FAIL() << "readNumbers returned without a keyboard";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::kStopRequest);
  }
}

TEST(LineInput, MarksTheCursorCellOnTheGraphicsScreen) {
  Fixture f(typed("12") + std::vector{kBs, kBs} + typed("3") +
            std::vector<std::string>{kEsc, "\xff"} + typed("4") + std::vector{kEnter});
  f.canvas.setScreenMode(kGraphicsMode);
  f.console.clearScreen();
  const std::vector<long double> numbers = longDoublesOf(f.console.readNumbers("", 1));
  EXPECT_EQ(numbers, std::vector<long double>{4.0L});

  // Before every key exactly one cell is marked: the cell at the cursor.
  ASSERT_EQ(f.keys.waits.size(), 9u);
  const int columns[] = {2, 3, 4, 3, 2, 3, 2, 2, 3};
  for (std::size_t i = 0; i < f.keys.waits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(f.keys.waits[i].markAtCursor);
    EXPECT_EQ(f.keys.waits[i].marks, 1);
    EXPECT_EQ(f.keys.waits[i].column, columns[i]);
  }
  // At the end no mark is left; the erased cells are black again.
  const ScreenModel& s = f.machine.screen;
  EXPECT_EQ(whiteCells(s), 0);
  for (int column = 3; column < 6; ++column)
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = column * kCellWidth; x < (column + 1) * kCellWidth; ++x)
        ASSERT_EQ(s.pixel(x, y), 0) << "cell " << column + 1;
  EXPECT_EQ(nonBlankRows(s), (Rows{{0, "? 4"}}));
}

// A presenter copies the screen whenever the lock is free and the generation
// has moved.  The question (prompt, "? ", the cursor and its mark) and each
// key's edit must each reach it as one change, never half done: the prompt
// without the cursor, a character without the mark, a blank half erased.
TEST(LineInput, PublishesTheQuestionAndEachEditWhole) {
  struct Case {
    const char* name;
    bool graphics;
    int startRow;  // 1-based
    std::vector<std::string> keys;
  };
  const std::vector<std::string> edits = typed("12") + std::vector{kBs, kLeft} + typed("34") +
                                         std::vector<std::string>{kEsc, kEsc, "\xff", kBs} +
                                         typed("5");
  const Case cases[] = {
      {"text screen", false, 1, edits + std::vector{kEnter}},
      {"graphics screen", true, 1, edits + std::vector{kEnter}},
      // Typing and erasing over column 80, scrolling from row 24.
      {"graphics screen, wrapped at the bottom", true, 24,
       typed(kX78) + std::vector{kBs, kBs} + typed("xyz") + std::vector{kEsc, kEnter}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(c.keys);
    if (c.graphics) f.canvas.setScreenMode(kGraphicsMode);
    f.console.locate(c.startRow, 1);
    const std::uint64_t before = f.machine.screen.generation;
    f.console.readNumbers(utf8ToCp866(" ЧИСЛО ПЛАНЕТ ="), 1);
    ASSERT_EQ(f.keys.waits.size(), c.keys.size());
    EXPECT_EQ(f.keys.waits[0].generation, before + 1) << "the question came in parts";
    for (std::size_t i = 1; i < f.keys.waits.size(); ++i)
      EXPECT_LE(f.keys.waits[i].generation, f.keys.waits[i - 1].generation + 1)
          << "key " << i << " came in parts";
    EXPECT_EQ(f.machine.screen.generation, f.keys.waits.back().generation + 1)
        << "the line ended in parts";
  }
}

TEST(LineInput, FitsTellWhichValuesAVariableCanHold) {
  struct Fit {
    long double value;
    bool single, int16;
  };
  const Fit fits[] = {
      {0.0L, true, true},       {3.4028235e38L, true, false},
      {1e39L, false, false},    {-1e39L, false, false},
      {32767.0L, true, true},   {32767.5L, true, false},  // rounds to 32768
      {-32768.5L, true, true},                            // ties to even: -32768
      {-32769.0L, true, false}, {40000.0L, true, false},
  };
  for (const Fit& fit : fits) {
    EXPECT_EQ(fitsSingle(extOf(fit.value)), fit.single) << static_cast<double>(fit.value);
    EXPECT_EQ(fitsInt16(extOf(fit.value)), fit.int16) << static_cast<double>(fit.value);
  }
}

}  // namespace
}  // namespace orbits
