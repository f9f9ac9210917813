// links: orbits_terminal
// The help box's cells as the terminal shows them: its characters in their
// ANSI colours over the frame, from the row the box stands on, cut at the
// frame's foot, the cursor hidden.
#include <gtest/gtest.h>

#include "frontends/terminal/help_overlay.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

TEST(TerminalHelpOverlay, CellsAsCharactersOverTheFrame) {
  const auto page = helpPages(nullptr, false, HelpFrontend::kTerminal, kTerminalHelpRows)[0];
  for (const int rows : {kLeastRows, kRows}) {
    TerminalFrame frame;
    frame.rows = rows;
    frame.cursorVisible = true;
    for (TerminalCell& cell : frame.cells) cell = {U'#', 3};
    const TerminalFrame under = frame;
    overlayHelp(frame, page);
    EXPECT_FALSE(frame.cursorVisible);
    const HelpBox box = helpBox(page, kColumns, rows, kTerminalHelpTop);
    ASSERT_EQ(box.left, 1);
    for (int y = 0; y < kGraphicsRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        const int row = y - kTerminalHelpTop, column = x - 1;
        const bool inside =
            y < rows && row >= 0 && row < box.rows && column >= 0 && column < box.columns;
        if (!inside) {
          ASSERT_EQ(frame.at(y, x), under.at(y, x)) << y << "," << x;
          continue;
        }
        const HelpCell& cell = box.at(row, column);
        ASSERT_EQ(frame.at(y, x), (TerminalCell{cp866ToUnicode(cell.code), ansiColour(cell.ink)}))
            << y << "," << x;
      }
    // The frame's corner, and a sample as a full block.
    EXPECT_EQ(frame.at(kTerminalHelpTop, 1).character, U'╔');
    int samples = 0;
    for (const TerminalCell& cell : frame.cells) samples += cell.character == U'█';
    EXPECT_EQ(samples, 10 * kSwatchWidth);
  }
}

// The row of the line being typed stays as it is: the box below it where
// it would cover it; on a wider plot grid the box centred across it.
TEST(TerminalHelpOverlay, OffTheRowOfTheLineTyped) {
  const auto page = helpPages(nullptr, false, HelpFrontend::kTerminal, kTerminalHelpRows)[1];
  const int boxRows = static_cast<int>(page.size()) + 2;
  ASSERT_EQ(boxRows, 15);
  const struct { int prompt, top; } cases[] = {{2, 3}, {3, 4}, {9, 10}, {16, 1}, {23, 1}};
  for (const auto& c : cases) {
    TerminalFrame frame;
    frame.rows = kRows;
    frame.promptRow = c.prompt;
    for (TerminalCell& cell : frame.cells) cell = {U'#', 3};
    overlayHelp(frame, page);
    for (int x = 0; x < kColumns; ++x) ASSERT_EQ(frame.at(c.prompt, x).character, U'#') << c.prompt;
    EXPECT_EQ(frame.at(c.top, 1).character, U'╔') << c.prompt;
    EXPECT_EQ(frame.at(c.top + boxRows - 1, 1).character, U'╚') << c.prompt;
  }
  TerminalFrame wide;
  wide.reset({59, 157, 0, 21});
  overlayHelp(wide, page);
  EXPECT_EQ(wide.at(kTerminalHelpTop, (157 - (kKeyHelpWidth + 4)) / 2).character, U'╔');
}

// A box centred by half a cell stands half a cell to the left and up.
TEST(TerminalHelpOverlay, HalfCellsDropped) {
  TerminalFrame frame;
  overlayBox(frame, noticeBox("ab", kColumns - 1, 3));  // 6 columns on 79: from 36.5
  EXPECT_EQ(frame.at(3, 36).character, U'╔');
  EXPECT_EQ(frame.at(4, 38).character, U'a');
  EXPECT_EQ(frame.at(5, 41).character, U'╝');
  EXPECT_EQ(frame.at(4, 38).colour, ansiColour(kHelpText));
}

}  // namespace
}  // namespace orbits
