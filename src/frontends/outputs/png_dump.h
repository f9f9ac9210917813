// The screen saved as a PNG in the 16-colour palette: the canvas if the
// graphics screen is up, else the text screen drawn with the same font.
#pragma once

#include <string>

#include "machine/machine.h"

namespace orbits {

// False, with the reason in *error when given, if the file cannot be written;
// a file that stood at `path` is then left as it was.
bool writeScreenPng(const std::string& path, const ScreenModel& screen, std::string* error);

}  // namespace orbits
