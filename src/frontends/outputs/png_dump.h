// The screen saved as a PNG in the 16-colour palette: the canvas if the
// graphics screen is up, else the text screen drawn with the same font.
#pragma once

#include <string>

#include "frontends/outputs/palettes.h"
#include "machine/machine.h"

namespace orbits {

// False, with the reason in *error when given, if the file cannot be written;
// a file that stood at `path` is then left as it was.  The colours are
// `palette`'s (a screenshot of what a front-end shows).
bool writeScreenPng(const std::string& path, const ScreenModel& screen, std::string* error,
                    PaletteChoice palette = PaletteChoice::kFaithful);

}  // namespace orbits
