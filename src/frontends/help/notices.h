// The front-ends' own words, told over the picture or in their own space,
// never on the program's screen.
#pragma once

#include <cstddef>
#include <string>

namespace orbits {

// Keys typed (or pasted) faster than the program takes them, beyond the
// `held` keys the key buffer holds, were dropped.  ASCII.
std::string droppedKeysNotice(std::size_t held);

}  // namespace orbits
