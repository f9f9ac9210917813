// F1 on the web page: the help box's cells handed to the page as rows of
// runs, each run text of one colour or a colour sample, which the page shows
// as coloured text on the box's blue paper.
#pragma once

#include <string>

#include "frontends/help/help_box.h"
#include "frontends/outputs/palettes.h"

namespace orbits {

// The box as JSON: {"rows": [[[text, "#rrggbb", sample], ...], ...]}, the
// text in UTF-8, `sample` 1 for a colour sample (its text full blocks), else
// 0, in `palette`'s colours (the picture's).  Each row is its cells from the
// frame's left to its right.
std::string helpRunsJson(const HelpBox& box, PaletteChoice palette = PaletteChoice::kFaithful);

}  // namespace orbits
