// F1 in the terminal: a page of the help in its box of cells over the frame
// the terminal shows, never in the program's screen.
#pragma once

#include <vector>

#include "frontends/help/help_box.h"
#include "frontends/terminal/terminal_frame.h"

namespace orbits {

// The help's rows that fit in the box: it stands from the frame's second
// row down to its 24th at most, so a terminal of the fewest rows shows it
// whole.
inline constexpr int kTerminalHelpTop = 1;
inline constexpr int kTerminalHelpRows = kScrollRows - 1 - 2;

// Puts `box`'s cells over `frame` as its characters in their ANSI colours
// (a sample as a full block), cut at the frame's edges.
void overlayBox(TerminalFrame& frame, const HelpBox& box);

// Puts `page` (a page of helpPages) in its box over `frame`, centred across,
// off the row of the line being typed; the cursor is hidden meanwhile.
void overlayHelp(TerminalFrame& frame, const std::vector<HelpRow>& page);

}  // namespace orbits
