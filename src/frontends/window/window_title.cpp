#include "frontends/window/window_title.h"

namespace orbits {

std::string windowTitle(const Pacer& pacer) {
  return "orbits - " + pacer.paceState() + " - F1: keys";
}

}  // namespace orbits
