#include "frontends/terminal/help_overlay.h"

#include "machine/cp866.h"

namespace orbits {

void overlayHelp(TerminalFrame& frame, const std::vector<HelpRow>& rows) {
  constexpr std::uint8_t kBorder = 11;  // light cyan
  constexpr char32_t kFullBlock = U'\u2588';
  const int boxColumns = kKeyHelpWidth + 4;
  const int boxRows = static_cast<int>(rows.size()) + 2;
  const int left = (kColumns - boxColumns) / 2;
  const auto put = [&](int row, int column, char32_t character, std::uint8_t colour) {
    const int y = kTerminalHelpTop + row;
    if (y < frame.rows) frame.at(y, left + column) = {character, ansiColour(colour)};
  };
  for (int row = 0; row < boxRows; ++row) {
    const bool edge = row == 0 || row == boxRows - 1;
    for (int column = 0; column < boxColumns; ++column) {
      const bool side = column == 0 || column == boxColumns - 1;
      char32_t character = U' ';
      std::uint8_t colour = kBorder;
      if (edge && side)
        character = row == 0 ? (column == 0 ? U'╔' : U'╗') : (column == 0 ? U'╚' : U'╝');
      else if (edge) character = U'═';
      else if (side) character = U'║';
      else {
        const HelpRow& content = rows[static_cast<std::size_t>(row - 1)];
        const std::size_t at = static_cast<std::size_t>(column - 2);
        if (column >= 2 && at < content.text.size())
          character = cp866ToUnicode(static_cast<std::uint8_t>(content.text[at]));
        colour = content.colour;
      }
      put(row, column, character, colour);
    }
    if (edge) continue;
    const HelpRow& content = rows[static_cast<std::size_t>(row - 1)];
    for (const auto& [at, colour] : {std::pair{content.swatchColumn, content.swatchColour},
                                     std::pair{content.swatch2Column, content.swatch2Colour}})
      for (int i = 0; at >= 0 && i < kSwatchWidth; ++i) put(row, at + 2 + i, kFullBlock, colour);
  }
  frame.cursorVisible = false;
}

}  // namespace orbits
