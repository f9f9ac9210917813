#include "frontends/window/window_title.h"

#include "frontends/help/help_hint.h"

namespace orbits {

std::string windowTitle(const Pacer& pacer) {
  return "orbits - " + pacer.paceState() + " - " + kHelpInEnglish;
}

}  // namespace orbits
