// links: orbits_help
// The F1 help's box of cells, which every front-end shows: where it stands,
// its frame, the rows of a page in their colours, the bodies' colour
// samples; and the notice's small box.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontends/help/help_box.h"

namespace orbits {
namespace {

std::string rowText(const HelpBox& box, int row) {
  std::string text;
  for (int column = 0; column < box.columns; ++column) text += char(box.at(row, column).code);
  return text;
}

TEST(HelpBox, APageFramedAndPlacedOnTheGrid) {
  const auto page = helpPages(nullptr, false, HelpFrontend::kWindow, 28)[1];
  struct Case {
    int gridColumns, gridRows, top;
    double wantTop, wantLeft;
  } const cases[] = {
      {80, 30, -1, (30 - (static_cast<double>(page.size()) + 2)) / 2, 1},  // centred
      {80, 25, 1, 1, 1},                                                   // from a row given
      {81, 4, -1, 0, 1.5},  // taller than the grid: from its top; half a cell across
  };
  for (const Case& c : cases) {
    const HelpBox box = helpBox(page, c.gridColumns, c.gridRows, c.top);
    EXPECT_EQ(box.top, c.wantTop);
    EXPECT_EQ(box.left, c.wantLeft);
    ASSERT_EQ(box.columns, kKeyHelpWidth + 4);
    ASSERT_EQ(box.rows, static_cast<int>(page.size()) + 2);
    ASSERT_EQ(box.cells.size(), static_cast<std::size_t>(box.rows * box.columns));
  }
  const HelpBox box = helpBox(page, 80, 30, -1);
  // Double lines in light cyan round the rows, a blank inside each side.
  const std::string across(static_cast<std::size_t>(box.columns - 2), '\xCD');
  EXPECT_EQ(rowText(box, 0), "\xC9" + across + "\xBB");
  EXPECT_EQ(rowText(box, box.rows - 1), "\xC8" + across + "\xBC");
  for (int row = 0; row < box.rows; ++row) {
    EXPECT_EQ(box.at(row, 0).ink, kHelpFrame);
    EXPECT_EQ(box.at(row, box.columns - 1).ink, kHelpFrame);
    if (row == 0 || row == box.rows - 1) continue;
    const HelpRow& content = page[static_cast<std::size_t>(row - 1)];
    std::string inside = content.text;
    inside.resize(kKeyHelpWidth, ' ');
    EXPECT_EQ(rowText(box, row), "\xBA " + inside + " \xBA") << row;
    for (int column = 1; column + 1 < box.columns; ++column)
      ASSERT_EQ(box.at(row, column).ink, content.colour) << row << "," << column;
  }
  // The heading in yellow, the keys in white, the last row telling how to go on.
  EXPECT_EQ(rowText(box, 1).substr(2, 5), "Keys ");
  EXPECT_EQ(box.at(1, 2).ink, kHelpHeading);
  EXPECT_EQ(rowText(box, 2).substr(4, 6), "digits");
  EXPECT_EQ(box.at(2, 4).ink, kHelpText);
  EXPECT_EQ(rowText(box, box.rows - 2).substr(2, 13), "(2/2) F1 or a");
}

// The bodies' samples: two cells each, marked as samples, in the body's
// colour where the row leaves them blank; no other cell is one.
TEST(HelpBox, ColourSamplesOfTheBodies) {
  const auto page = helpPages(nullptr, false, HelpFrontend::kTerminal, 21)[0];
  const HelpBox box = helpBox(page, 80, 25, 1);
  std::vector<std::uint8_t> colours;
  for (int row = 0; row < box.rows; ++row)
    for (int column = 0; column < box.columns; ++column) {
      const HelpCell& cell = box.at(row, column);
      if (!cell.swatch) {
        EXPECT_NE(cell.code, kFullBlock);
        continue;
      }
      EXPECT_EQ(cell.code, kFullBlock);
      const HelpRow& content = page[static_cast<std::size_t>(row - 1)];
      const int at = column - kHelpBoxMargin;
      const bool first = at == content.swatchColumn || at == content.swatch2Column;
      if (!first) continue;  // its second cell
      EXPECT_EQ(box.at(row, column + 1), cell);
      EXPECT_EQ(cell.ink,
                at == content.swatchColumn ? content.swatchColour : content.swatch2Colour);
      colours.push_back(cell.ink);
    }
  std::vector<std::uint8_t> wanted;
  for (const BodyLegend& body : bodyLegends()) wanted.push_back(body.colour);
  std::sort(colours.begin(), colours.end());
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(colours, wanted);
}

// The line being typed stays in sight: the box stands where it would unless
// that covers the row, else below it, above it, or on the larger side, cut.
TEST(HelpBox, KeepsTheRowOfTheLineBeingTypedInSight) {
  struct Case {
    int boxRows;
    double gridRows, top, keep;
    double want;
  } const cases[] = {
      {20, 30, -1, -1, 5},     // no line typed: centred
      {20, 30, -1, 2, 5},      // clear of the row already
      {20, 30, -1, 26, 5},     // the row just below the box
      {20, 30, -1, 5, 6},      // its first row: just below
      {20, 30, -1, 4.5, 5.5},  // the window's text screen: half a row down
      {20, 30, -1, 24, 4},     // its last row, no room below: just above
      {23, 25, 1, 23, 0},      // the terminal's box from row 1: above the 24th row
      {18, 25, 1, 2, 3},       // below the question near the top
      {23, 25, 1, 2, 3},       // fits neither side: the larger, below, cut at the foot
      {23, 25, 1, 20, -3},     // the larger side above, its top cut
      {29, 30, -1, 3, 4},      // the window's tallest box, cut at the foot
  };
  for (const Case& c : cases) {
    EXPECT_EQ(helpBoxTop(c.boxRows, c.gridRows, c.top, c.keep), c.want)
        << c.boxRows << " rows on " << c.gridRows << ", keeping " << c.keep;
    const double got = helpBoxTop(c.boxRows, c.gridRows, c.top, c.keep);
    if (c.keep >= 0) {
      EXPECT_TRUE(got >= c.keep + 1 || got + c.boxRows <= c.keep) << c.keep;
    }
  }
  const auto page = helpPages(nullptr, false, HelpFrontend::kTerminal, 21)[1];
  const HelpBox box = helpBox(page, 80, 25, 1, 2);
  EXPECT_EQ(box.top, 3);
  EXPECT_EQ(box.rows, static_cast<int>(page.size()) + 2);
}

TEST(HelpBox, NoticeInABoxOfItsWidth) {
  const HelpBox box = noticeBox("pace: 250 steps/s", 80, 2);
  EXPECT_EQ(box.top, 2);
  EXPECT_EQ(box.left, (80 - 21) / 2.0);
  ASSERT_EQ(box.rows, 3);
  EXPECT_EQ(rowText(box, 1), "\xBA pace: 250 steps/s \xBA");
  EXPECT_EQ(box.at(1, 2).ink, kHelpText);
  const HelpBox cut = noticeBox(std::string(100, 'x'), 80, 2);
  EXPECT_EQ(cut.columns, kKeyHelpWidth + 4);
}

}  // namespace
}  // namespace orbits
