// Whether there is a desktop on which the window can open.
#pragma once

namespace orbits {

// POSIX: DISPLAY or WAYLAND_DISPLAY is set; Windows: always.
bool displayAvailable();

}  // namespace orbits
