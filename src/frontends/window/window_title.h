// The window's title: the pace, the pause while the program is held, and
// the help's hint.
#pragma once

#include <string>

#include "frontends/run/pacer.h"

namespace orbits {

// "orbits - " the pace state " - F1: help in English"; plain ASCII, which X shows
// whatever the locale.
std::string windowTitle(const Pacer& pacer);

}  // namespace orbits
