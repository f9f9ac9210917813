#include "frontends/terminal/help_overlay.h"

#include <algorithm>

#include "machine/cp866.h"

namespace orbits {

void overlayBox(TerminalFrame& frame, const HelpBox& box) {
  // A grid of characters has no half cells: a box centred by half a cell
  // stands half a cell to the left and up.
  const int top = static_cast<int>(box.top), left = static_cast<int>(box.left);
  for (int row = std::max(0, -top); row < box.rows && top + row < frame.rows; ++row)
    for (int column = 0; column < box.columns && left + column < frame.columns; ++column) {
      const HelpCell& cell = box.at(row, column);
      frame.at(top + row, left + column) = {cp866ToUnicode(cell.code), ansiColour(cell.ink)};
    }
}

void overlayHelp(TerminalFrame& frame, const std::vector<HelpRow>& page) {
  overlayBox(frame, helpBox(page, frame.columns, frame.rows, kTerminalHelpTop, frame.promptRow));
  frame.cursorVisible = false;
}

}  // namespace orbits
