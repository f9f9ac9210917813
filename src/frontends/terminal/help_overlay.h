// F1 in the terminal: a page of the help in a framed box over the frame the
// terminal shows, never in the program's screen.
#pragma once

#include <vector>

#include "frontends/common/help_pages.h"
#include "frontends/terminal/terminal_frame.h"

namespace orbits {

// The help's rows that fit in the box: it stands on rows 2 to 24 of the
// frame, which a terminal of 24 rows shows whichever way its view of the 25
// rows follows the cursor.
inline constexpr int kTerminalHelpTop = 1;
inline constexpr int kTerminalHelpRows = kScrollRows - 1 - 2;

// Paints `rows` (a page of helpPages) in a box over `frame`, centred across;
// the cursor is hidden meanwhile.
void overlayHelp(TerminalFrame& frame, const std::vector<HelpRow>& rows);

}  // namespace orbits
