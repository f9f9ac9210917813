#include <cstdlib>

#include "frontends/platform/desktop.h"

namespace orbits {

bool displayAvailable() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

}  // namespace orbits
