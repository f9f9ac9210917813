// The terminal's texts about the pace and the pause, with the help's hint:
// the line below the program's screen and the title.
#pragma once

#include <string>

#include "frontends/run/pacer.h"

namespace orbits {

// The pause, or the pace: told over the screen when it changes where no
// row below the screen tells it.
std::string statusText(const Pacer& pacer);
// The row below the program's screen: statusText, then the help's hint.
std::string statusRowText(const Pacer& pacer);
// The terminal's title: the program's name, the pause, the pace and the
// help's hint.
std::string titleText(const Pacer& pacer);

}  // namespace orbits
