// The text screen as UTF-8 lines: what --screen-dump writes, what the web
// page shows as its dump, and what the terminal leaves in the shell.
#pragma once

#include <string>

#include "machine/machine.h"

namespace orbits {

// Every row, blanks at its end left out, each ended by a newline; with
// `trimmed`, the blank rows at the bottom are left out too.
std::string screenDumpText(const ScreenModel& screen, bool trimmed = false);

}  // namespace orbits
