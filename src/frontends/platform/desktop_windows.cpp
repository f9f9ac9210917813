#include "frontends/platform/desktop.h"

namespace orbits {

bool displayAvailable() { return true; }

}  // namespace orbits
