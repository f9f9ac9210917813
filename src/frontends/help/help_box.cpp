#include "frontends/help/help_box.h"

#include <algorithm>

namespace orbits {
namespace {

// Code page 866 double lines.
constexpr std::uint8_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8, kBottomRight = 0xBC,
                       kAcross = 0xCD, kDown = 0xBA;

HelpBox framedBox(const std::vector<HelpRow>& rows, int width, int gridColumns, int gridRows,
                  int top, double keep) {
  HelpBox box;
  box.columns = width + 2 * kHelpBoxMargin;
  box.rows = static_cast<int>(rows.size()) + 2;
  box.left = (gridColumns - box.columns) / 2.0;
  box.top = helpBoxTop(box.rows, gridRows, top, keep);
  box.cells.assign(static_cast<std::size_t>(box.rows * box.columns), HelpCell{});
  const auto cell = [&](int row, int column) -> HelpCell& {
    return box.cells[static_cast<std::size_t>(row * box.columns + column)];
  };
  const int last = box.columns - 1;
  for (int column = 1; column < last; ++column)
    cell(0, column).code = cell(box.rows - 1, column).code = kAcross;
  cell(0, 0).code = kTopLeft;
  cell(0, last).code = kTopRight;
  cell(box.rows - 1, 0).code = kBottomLeft;
  cell(box.rows - 1, last).code = kBottomRight;
  for (int row = 1; row + 1 < box.rows; ++row) {
    const HelpRow& content = rows[static_cast<std::size_t>(row - 1)];
    cell(row, 0).code = cell(row, last).code = kDown;
    for (int column = 1; column < last; ++column) {
      const std::size_t at = static_cast<std::size_t>(column - kHelpBoxMargin);
      if (column >= kHelpBoxMargin && at < content.text.size())
        cell(row, column).code = static_cast<std::uint8_t>(content.text[at]);
      cell(row, column).ink = content.colour;
    }
    for (const auto& [at, colour] : {std::pair{content.swatchColumn, content.swatchColour},
                                     std::pair{content.swatch2Column, content.swatch2Colour}})
      for (int i = 0; at >= 0 && i < kSwatchWidth; ++i)
        cell(row, kHelpBoxMargin + at + i) = {kFullBlock, colour, true};
  }
  return box;
}

}  // namespace

double helpBoxTop(int boxRows, double gridRows, double top, double keep) {
  const double wanted = top >= 0 ? top : std::max(0.0, (gridRows - boxRows) / 2.0);
  if (keep < 0 || wanted >= keep + 1 || wanted + boxRows <= keep) return wanted;
  const double below = keep + 1, above = keep - boxRows;
  if (below + boxRows <= gridRows) return below;
  if (above >= 0) return above;
  return gridRows - below >= keep ? below : above;
}

HelpBox helpBox(const std::vector<HelpRow>& page, int gridColumns, int gridRows, int top,
                double keep) {
  return framedBox(page, kKeyHelpWidth, gridColumns, gridRows, top, keep);
}

HelpBox noticeBox(const std::string& text, int gridColumns, int top) {
  const std::string shown = text.substr(0, kKeyHelpWidth);
  return framedBox({{shown, kHelpText}}, static_cast<int>(shown.size()), gridColumns, 0, top, -1);
}

}  // namespace orbits
