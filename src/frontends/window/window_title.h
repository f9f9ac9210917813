// The window's title: the pace, and the pause while the program is held.
#pragma once

#include <string>

#include "frontends/run/pacer.h"

namespace orbits {

// "orbits - " the pace state " - F1: keys"; plain ASCII, which X shows
// whatever the locale.
std::string windowTitle(const Pacer& pacer);

}  // namespace orbits
