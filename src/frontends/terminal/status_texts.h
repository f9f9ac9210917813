// The terminal's texts about the pace and the pause: the line below the
// program's screen and the title.
#pragma once

#include <string>

#include "frontends/run/pacer.h"

namespace orbits {

// The line below the program's screen: the pause, or the pace.
std::string statusText(const Pacer& pacer);
// The terminal's title: the program's name, the pause and the pace.
std::string titleText(const Pacer& pacer);

}  // namespace orbits
